// Started by the launcher test: leaves "<its own path>.ran" holding how many arguments it got.
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  std::ofstream(std::string(argv[0]) + ".ran") << argc << '\n';
  return 0;
}
