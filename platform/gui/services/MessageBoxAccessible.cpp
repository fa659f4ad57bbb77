// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/services/MessageBoxAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMessageBox>

namespace gui {
namespace {
#ifndef _WIN32

// Qt's own stands for a box as an alert named after its title, or after its text where it has
// no title; this one does the same and adds the text, which cannot be selected or edited.
class MessageBoxAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit MessageBoxAccessible(QMessageBox& box)
      : QAccessibleWidget(&box, QAccessible::AlertMessage), box_(box) {}

  // The caller gets a bare void*, so the cast must first select the text base: with two base
  // classes its address differs from that of this object.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) {
      return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    switch (kind) {
      case QAccessible::Name: {
        const QString title = QAccessibleWidget::text(kind);
        return title.isEmpty() ? box_.text() : title;
      }
      case QAccessible::Value:
        return box_.text();
      case QAccessible::Help:
        return box_.informativeText();
      default:
        return QAccessibleWidget::text(kind);
    }
  }

  QString text(int startOffset, int endOffset) const override {
    // The end offset is exclusive: offsets 2 and 5 give mid(2, 3), the characters 2, 3 and 4.
    return box_.text().mid(startOffset, endOffset - startOffset);
  }
  // Counts UTF-16 units, the same units that text() takes as offsets.
  int characterCount() const override { return static_cast<int>(box_.text().size()); }

  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  // Reports the whole text as a single run without attributes, whatever offset is asked for.
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 private:
  // Not owned; the box has to outlive every call made through this interface.
  QMessageBox& box_;
};

// Qt offers objects of every kind to a factory; nullptr declines those that are not message boxes.
// The cast also accepts subclasses, so a box derived from QMessageBox is covered whatever class
// name is passed in.
QAccessibleInterface* MessageBoxFactory(const QString&, QObject* object) {
  auto* box = qobject_cast<QMessageBox*>(object);
  return box != nullptr ? new MessageBoxAccessible(*box) : nullptr;
}

#endif
}  // namespace

void ReadMessageBoxesAsText() {
#ifndef _WIN32
  // The static's initializer runs on the first call only, so calling this before each box costs
  // nothing more.
  static const bool installed = [] {
    QAccessible::installFactory(MessageBoxFactory);
    return true;
  }();
  Q_UNUSED(installed);
#endif
}

}  // namespace gui
