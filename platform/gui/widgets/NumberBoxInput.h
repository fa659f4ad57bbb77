// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace gui {

// What a number box takes in, by typing, paste, drop or input-method commit:
// - at most a number of characters: a change that would make the text longer is refused
//   whole, with the desktop's beep, and the box says so beside itself. Qt's own maximum
//   length cuts a paste short instead, which would turn a pasted number into another number
//   without a word; a paste of megabytes never reaches the text layout either.
// - a space sign (U+00A0, U+202F, U+3000) that the box's face would draw as something else
//   comes in as a space sign that it draws blank, of the same meaning to the number (the
//   narrow no-break space, or a plain space): Ume P Gothic draws the no-break space, the
//   grouping sign of Sweden, as a raised bar. The text is otherwise left as typed.
class NumberBoxInput final : public QValidator {
 public:
  NumberBoxInput(int maxLength, QLineEdit& box);

  State validate(QString& input, int& position) const override;

  // What the user is told when a change is refused.
  QString RefusalText() const;

 private:
  void SayRefused() const;
  void ShowSpacesBlank(QString& input) const;

  int maxLength_;
  QLineEdit& box_;
};

}  // namespace gui
