// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QLabel;
class QPixmap;
class QLineEdit;
class QPushButton;

namespace gui {
class Announcement;
class CopyableLabel;
}  // namespace gui

// The calculator: dividend ÷ divisor = result, and the version button below the result.
// Closing it ends the program.
class frmMain final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(frmMain)

 public:
  // Loads the window hidden; the start-up sequence shows it.
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

 signals:
  // The version button asks for the version information with the calculator's own history:
  // creation date, date of the last version-up, its summary, a picture (none) and a
  // description (empty: the product's own). Whoever loads the window connects it to the routine
  // that shows the dialog; it returns when the dialog has been closed.
  void VersionInfoRequested(const QString& createDate, const QString& updateDate,
                            const QString& versionUpSummary, const QPixmap& picture,
                            const QString& description);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Its size and its controls' places, from the twips of its table; again on each new screen.
  void placeControls();
  void cmdKe_Click();
  void cmdAbout_Click();
  void Form_Unload();
  void ShowInputError();

  // The controls under their names in the window's table, left to right.
  QLineEdit* txtWa;          // the dividend box (割られる数)
  QLabel* Label1;            // the sign "÷" between the boxes
  QLineEdit* txtWr;          // the divisor box (割る数)
  gui::CopyableLabel* lblA;  // the answer: the result text, "3...1", which can be copied
  QPushButton* cmdKe;        // "=", which calculates (計算)
  QPushButton* cmdAbout;     // the version button, ﾊﾞｰｼﾞｮﾝ情報(A)...
  // Says each new result to a screen reader; the label on screen keeps its "3...1".
  gui::Announcement* resultSpoken_;
};
