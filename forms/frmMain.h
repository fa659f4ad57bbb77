#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The calculator: dividend ÷ divisor = result, and the version button below the result.
// Closing it ends the program.
class frmMain final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(frmMain)

 public:
  // Loads the window hidden; the start-up sequence shows it.
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void cmdKe_Click();
  void cmdAbout_Click();
  void Form_Unload();
  void ShowInputError();

  QLineEdit* txtWa_;
  QLabel* Label1_;
  QLineEdit* txtWr_;
  QLabel* lblA_;
  QPushButton* cmdKe_;
  QPushButton* cmdAbout_;
};
