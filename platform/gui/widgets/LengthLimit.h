#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace gui {

// Keeps a line edit's text to at most a number of characters by refusing, whole, any typing,
// paste, drop or input-method commit that would make it longer, and saying so beside the box.
// Qt's own maximum length cuts a paste short instead, which would turn a pasted number into
// another number without a word. A paste of megabytes never reaches the text layout either.
class LengthLimit final : public QValidator {
 public:
  LengthLimit(int maxLength, QLineEdit& box);

  State validate(QString& input, int& position) const override;

  // What the user is told when a change is refused.
  QString RefusalText() const;

 private:
  void SayRefused() const;

  int maxLength_;
  QLineEdit& box_;
};

}  // namespace gui
