// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Fails when something that Veltano for Windows ships holds a time other than the one fixed
// time of where it comes from: then two builds of one commit would differ by the clock.
// Runs on the build machine.
//
//   check_release_times TIMES TREE ZIP RELEASE_TIME
//
// TIMES names each PE file and where its time comes from, one a line: "PATH<tab>SOURCE", PATH
// relative to TREE (what the installer carries) or absolute, SOURCE a number of seconds since
// 1970, "file:F" (the number written in F) or "pe:F" (the link time in the header of the PE
// file F it was made from). In each PE file, the COFF header's time, the export table's, every
// debug directory entry's, every resource directory's and the MTIME of a gzip stream that
// opens a section (Qt's compressed MIME database) must be that time, or 0 for none. Every PE
// file in TREE must be named. Every member of ZIP (the portable copy) must be a file of TREE
// with its bytes (CRC-32 and size) and carry RELEASE_TIME, in its DOS time read as UTC and in
// any extra field with times, and no user or group of the builder.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int failures = 0;

void Fail(const std::string& what) {
  std::printf("FAILED: %s\n", what.c_str());
  ++failures;
}

using Bytes = std::vector<std::uint8_t>;

std::optional<Bytes> Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t U16(const Bytes& b, std::size_t at) {
  return at + 2 <= b.size() ? static_cast<std::uint32_t>(b[at] | b[at + 1] << 8) : 0;
}
std::uint32_t U32(const Bytes& b, std::size_t at) {
  return at + 4 <= b.size() ? U16(b, at) | U16(b, at + 2) << 16 : 0;
}

std::string Utc(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  char text[64] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", std::gmtime(&time));
  return std::string(text) + " (" + std::to_string(seconds) + ")";
}

struct Stamp {
  std::string Where;  // "the COFF header", "the export table", ...
  std::uint32_t Time;
};

struct PeFile {
  std::vector<Stamp> Stamps;
};

// The time fields of a PE file, or nothing when it is not one.
std::optional<PeFile> ReadPe(const Bytes& b) {
  if (U16(b, 0) != 0x5A4D) {
    return std::nullopt;
  }
  const std::size_t pe = U32(b, 0x3C);
  if (U32(b, pe) != 0x4550) {
    return std::nullopt;
  }
  PeFile file;
  file.Stamps.push_back({"the COFF header", U32(b, pe + 8)});
  const std::size_t optional = pe + 24;
  const bool plus = U16(b, optional) == 0x20B;
  const std::size_t directories = optional + (plus ? 112 : 96);
  const std::size_t directoryCount = U32(b, optional + (plus ? 108 : 92));
  const std::size_t sectionCount = U16(b, pe + 6);
  const std::size_t sections = optional + U16(b, pe + 20);
  const std::size_t strings = U32(b, pe + 12) + std::size_t{U32(b, pe + 16)} * 18;
  struct Section {
    std::string Name;
    std::uint32_t Address, Size, Raw, RawSize;
  };
  std::vector<Section> table;
  for (std::size_t i = 0; i < sectionCount; ++i) {
    const std::size_t at = sections + 40 * i;
    Section section{std::string(reinterpret_cast<const char*>(&b.at(at)), 8).c_str(),
                    U32(b, at + 12), U32(b, at + 8), U32(b, at + 20), U32(b, at + 16)};
    // A long name is "/N", N its place in the string table after the symbols.
    if (section.Name.size() > 1 && section.Name[0] == '/' && strings + 4 < b.size()) {
      const std::size_t name = strings + std::strtoul(section.Name.c_str() + 1, nullptr, 10);
      if (name < b.size()) {
        section.Name = reinterpret_cast<const char*>(&b[name]);
      }
    }
    table.push_back(section);
  }
  const auto offset = [&](std::uint32_t address) -> std::optional<std::size_t> {
    for (const Section& s : table) {
      if (address >= s.Address && address < s.Address + std::max(s.Size, s.RawSize)) {
        return std::size_t{s.Raw} + (address - s.Address);
      }
    }
    return std::nullopt;
  };
  const auto directory =
      [&](std::size_t index) -> std::optional<std::pair<std::size_t, std::size_t>> {
    if (index >= directoryCount || U32(b, directories + 8 * index) == 0) {
      return std::nullopt;
    }
    const auto at = offset(U32(b, directories + 8 * index));
    if (!at) {
      return std::nullopt;
    }
    return std::make_pair(*at, std::size_t{U32(b, directories + 8 * index + 4)});
  };
  if (const auto exports = directory(0)) {
    file.Stamps.push_back({"the export table", U32(b, exports->first + 4)});
  }
  if (const auto resources = directory(2)) {
    // Every directory of the resource tree: the root, the types, the names.
    std::vector<std::size_t> pending{resources->first};
    for (int visited = 0; !pending.empty() && visited < 10000; ++visited) {
      const std::size_t at = pending.back();
      pending.pop_back();
      file.Stamps.push_back({"a resource directory", U32(b, at + 4)});
      const std::size_t entries = U16(b, at + 12) + U16(b, at + 14);
      for (std::size_t i = 0; i < entries; ++i) {
        const std::uint32_t target = U32(b, at + 16 + 8 * i + 4);
        if (target & 0x80000000u) {
          pending.push_back(resources->first + (target & 0x7FFFFFFFu));
        }
      }
    }
  }
  if (const auto debug = directory(6)) {
    for (std::size_t at = debug->first; at + 28 <= debug->first + debug->second; at += 28) {
      file.Stamps.push_back({"a debug directory entry", U32(b, at + 4)});
    }
  }
  for (const Section& s : table) {
    // A gzip stream: 1f 8b, method 8 (deflate), no reserved flag; then its MTIME.
    const std::size_t at = s.Raw;
    if (s.RawSize >= 10 && at + 10 <= b.size() && b[at] == 0x1F && b[at + 1] == 0x8B &&
        b[at + 2] == 8 && (b[at + 3] & 0xE0) == 0) {
      file.Stamps.push_back({"the gzip stream of " + s.Name, U32(b, at + 4)});
    }
  }
  return file;
}

// The time SOURCE names, or a sentence saying why there is none.
std::optional<std::uint32_t> Expected(const std::string& source, std::string& why) {
  if (source.rfind("file:", 0) == 0) {
    std::ifstream in(source.substr(5));
    unsigned long long seconds = 0;
    if (!in) {
      why = source.substr(5) + " is missing, so no fixed time is known for it";
    } else if (!(in >> seconds) || seconds > 0xFFFFFFFFull) {
      why = source.substr(5) + " holds no number of seconds";
    } else {
      return static_cast<std::uint32_t>(seconds);
    }
    return std::nullopt;
  }
  if (source.rfind("pe:", 0) == 0) {
    const auto bytes = Read(source.substr(3));
    const auto pe = bytes ? ReadPe(*bytes) : std::nullopt;
    if (!pe) {
      why = source.substr(3) + " is no PE file";
      return std::nullopt;
    }
    return pe->Stamps.front().Time;
  }
  try {
    return static_cast<std::uint32_t>(std::stoull(source));
  } catch (const std::exception&) {
    why = "\"" + source + "\" names no time";
    return std::nullopt;
  }
}

void CheckPe(const std::string& name, const fs::path& path, const std::string& source) {
  const auto bytes = Read(path);
  const auto pe = bytes ? ReadPe(*bytes) : std::nullopt;
  if (!pe) {
    Fail(name + " is no PE file (" + path.string() + ")");
    return;
  }
  std::string why;
  const auto expected = Expected(source, why);
  std::ostringstream held;
  for (const Stamp& stamp : pe->Stamps) {
    held << "\n    " << stamp.Where << ": " << (stamp.Time ? Utc(stamp.Time) : "none");
  }
  if (!expected) {
    Fail(name + ": " + why + "; it holds" + held.str());
    return;
  }
  bool ok = true;
  for (const Stamp& stamp : pe->Stamps) {
    if (stamp.Time != 0 && stamp.Time != *expected) {
      Fail(name + ": " + stamp.Where + " holds " + Utc(stamp.Time) + ", not " + Utc(*expected) +
           " (" + source + ")");
      ok = false;
    }
  }
  if (ok) {
    std::printf("ok: %s holds %s or none, in %zu places\n", name.c_str(), Utc(*expected).c_str(),
                pe->Stamps.size());
  }
}

std::uint32_t Crc32(const Bytes& bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) {
        c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      }
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t byte : bytes) {
    crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

// A DOS date and time as seconds since 1970, read as UTC.
std::int64_t DosTime(std::uint32_t time, std::uint32_t date) {
  std::tm tm{};
  tm.tm_year = static_cast<int>((date >> 9) + 80);
  tm.tm_mon = static_cast<int>(((date >> 5) & 15) - 1);
  tm.tm_mday = static_cast<int>(date & 31);
  tm.tm_hour = static_cast<int>(time >> 11);
  tm.tm_min = static_cast<int>((time >> 5) & 63);
  tm.tm_sec = static_cast<int>((time & 31) * 2);
  return static_cast<std::int64_t>(timegm(&tm));
}

// The times and owners in a member's extra fields, checked against the release's time.
void CheckExtra(const std::string& name, const Bytes& b, std::size_t at, std::size_t size,
                std::int64_t release, bool local) {
  for (std::size_t end = at + size; at + 4 <= end;) {
    const std::uint32_t id = U16(b, at);
    const std::size_t length = U16(b, at + 2);
    const std::size_t data = at + 4;
    if (id == 0x5455) {  // extended timestamp: flags, then the times the flags name
      const std::uint8_t flags = b[data];
      const int times = local ? (flags & 1) + (flags >> 1 & 1) + (flags >> 2 & 1) : flags & 1;
      for (int i = 0; i < times && 5 + 4 * std::size_t(i) <= length; ++i) {
        const std::int64_t t = static_cast<std::int32_t>(U32(b, data + 1 + 4 * std::size_t(i)));
        if (t != release) {
          Fail(name + ": its extended timestamp holds " + Utc(t) + ", not " + Utc(release));
        }
      }
    } else if (id == 0x000A) {  // NTFS: three FILETIMEs after a reserved word and a tag
      for (std::size_t i = 0; i < 3 && 8 + 8 * (i + 1) <= length; ++i) {
        const std::uint64_t ticks = std::uint64_t{U32(b, data + 8 + 8 * i)} |
                                    std::uint64_t{U32(b, data + 12 + 8 * i)} << 32;
        const auto t = static_cast<std::int64_t>(ticks / 10000000 - 11644473600ull);
        if (t != release) {
          Fail(name + ": its NTFS times hold " + Utc(t) + ", not " + Utc(release));
        }
      }
    } else if (id == 0x7875 || id == 0x7855 || id == 0x5855) {
      char field[8] = {};
      std::snprintf(field, sizeof field, "0x%04x", id);
      Fail(name + ": it records the builder's user and group (extra field " + field + ")");
    }
    at = data + length;
  }
}

void CheckZip(const fs::path& zip, const fs::path& tree, std::int64_t release) {
  const auto read = Read(zip);
  if (!read) {
    Fail(zip.string() + " is missing");
    return;
  }
  const Bytes& b = *read;
  std::size_t end = b.size() >= 22 ? b.size() - 22 : 0;
  while (end > 0 && U32(b, end) != 0x06054B50) {
    --end;
  }
  const std::size_t count = U16(b, end + 10);
  std::set<std::string> members;
  for (std::size_t at = U32(b, end + 16), i = 0; i < count; ++i) {
    if (U32(b, at) != 0x02014B50) {
      Fail(zip.string() + ": its central directory is damaged");
      return;
    }
    const std::size_t nameLength = U16(b, at + 28), extra = U16(b, at + 30);
    const std::string name(reinterpret_cast<const char*>(&b[at + 46]), nameLength);
    members.insert(name);
    const std::int64_t dos = DosTime(U16(b, at + 12), U16(b, at + 14));
    // DOS times count in 2 seconds: an odd second is rounded to one side.
    if (dos < release - 1 || dos > release + 1) {
      Fail(name + " in the zip: its DOS time is " + Utc(dos) + ", not " + Utc(release));
    }
    CheckExtra(name + " in the zip", b, at + 46 + nameLength, extra, release, false);
    const std::size_t local = U32(b, at + 42);
    const std::int64_t localDos = DosTime(U16(b, local + 10), U16(b, local + 12));
    if (localDos != dos) {
      Fail(name + " in the zip: its local header's time is " + Utc(localDos));
    }
    CheckExtra(name + " in the zip's local header", b, local + 30 + U16(b, local + 26),
               U16(b, local + 28), release, true);
    const auto original = Read(tree / name);
    if (!original) {
      Fail(name + " is in the zip but not among what the installer carries");
    } else if (Crc32(*original) != U32(b, at + 16) || original->size() != U32(b, at + 24)) {
      Fail(name + " in the zip differs from what the installer carries");
    }
    at += 46 + nameLength + extra + U16(b, at + 32);
  }
  for (const auto& entry : fs::recursive_directory_iterator(tree)) {
    const std::string name = fs::relative(entry.path(), tree).generic_string();
    if (entry.is_regular_file() && !members.count(name)) {
      Fail(name + " is carried by the installer but missing from the zip");
    }
  }
  std::printf("ok: the zip's %zu members are the installer's files, each of %s\n", count,
              Utc(release).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: check_release_times TIMES TREE ZIP RELEASE_TIME\n");
    return 2;
  }
  const fs::path tree = argv[2];
  std::ifstream times(argv[1]);
  if (!times) {
    std::fprintf(stderr, "check_release_times: cannot read %s\n", argv[1]);
    return 2;
  }
  std::map<std::string, std::string> sources;
  for (std::string line; std::getline(times, line);) {
    const std::size_t tab = line.find('\t');
    if (!line.empty() && line[0] != '#' && tab != std::string::npos) {
      sources[line.substr(0, tab)] = line.substr(tab + 1);
    }
  }
  for (const auto& [name, source] : sources) {
    const fs::path path = fs::path(name).is_absolute() ? fs::path(name) : tree / name;
    CheckPe(fs::path(name).is_absolute() ? path.filename().string() : name, path, source);
  }
  std::size_t pe = 0;
  for (const auto& entry : fs::recursive_directory_iterator(tree)) {
    const auto bytes = entry.is_regular_file() ? Read(entry.path()) : std::nullopt;
    if (bytes && ReadPe(*bytes)) {
      ++pe;
      const std::string name = fs::relative(entry.path(), tree).generic_string();
      if (!sources.count(name)) {
        Fail(name + " is a PE file that " + argv[1] + " gives no time for");
      }
    }
  }
  CheckZip(argv[3], tree, std::stoll(argv[4]));
  if (failures > 0) {
    std::printf("%d of the times above are not the fixed ones\n", failures);
    return 1;
  }
  std::printf(
      "every time in the %zu PE files the installer carries, the installer and the zip "
      "is its fixed one\n",
      pe);
  return 0;
}
