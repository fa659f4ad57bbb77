// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace gui {
class AutoSizeLabel;
}

// The version-information dialog, and the launcher of the system-information tool.
class frmAbout final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(frmAbout)

 public:
  explicit frmAbout(QWidget* parent = nullptr);
  ~frmAbout() override;

  // Finds the system-information tool through the registry and starts it, or says that it
  // is unavailable.
  void StartSysInfo();

  // Reads one registry value as text into value. Returns -1 when it was read, 0 when not (the
  // key or value is missing, too long, or of a type other than REG_SZ and REG_DWORD).
  std::int16_t GetKeyValue(std::uint32_t rootKey, const QString& keyName, const QString& valueName,
                           QString& value);

  // Filled by the version-information routine before the dialog is shown.
  QLabel* const imgIcon;
  QLineEdit* const txtTitle;
  QLineEdit* const txtVersion;
  QPlainTextEdit* const txtDescription;
  QLabel* const Label1;
  QLineEdit* const txtCreateDate;
  QLabel* const Label3;
  QLineEdit* const txtUpdateDate;
  gui::AutoSizeLabel* const lblHistory;
  QPlainTextEdit* const txtVersionUp;
  QPushButton* const cmdOK;
  QLabel* const lblDisclaimer;
  QPushButton* const cmdSysInfo;
  QLabel* const lblCopyright;

 public slots:
  // Escape presses OK, the cancel button.
  void reject() override;

 private:
  // Its size and its controls' places, from the twips of its table; again on each new screen.
  void placeControls();
  void cmdOK_Click();
  void cmdSysInfo_Click();
};
