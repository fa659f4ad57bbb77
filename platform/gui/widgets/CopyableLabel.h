// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QString>

class QLineEdit;
class QPoint;

namespace gui {

// A label whose text can be copied, which stays a label for everything else: the keyboard
// never stops at it, a click leaves the focus where it was, and it looks as before. The mouse
// selects in it (on X11 that is also the primary selection, which the middle button pastes),
// and its context menu has コピー(C).
class CopyableLabel final : public QLabel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(CopyableLabel)

 public:
  explicit CopyableLabel(QWidget* parent = nullptr);
  ~CopyableLabel() override;

  // Puts the selected part of the text on the clipboard, or all of it where none is selected,
  // and says so with Copied. An empty label leaves the clipboard as it is.
  void Copy();

  // Copy (Ctrl+C, Ctrl+Insert) in the box copies this label's text where nothing in the box is
  // selected; where something is, the box copies that, as before.
  void AnswerCopyIn(QLineEdit& box);

 signals:
  void Copied(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowContextMenu(const QPoint& at);
};

}  // namespace gui
