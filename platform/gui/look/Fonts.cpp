#include "platform/gui/look/Fonts.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace gui {
namespace {

const QString kKeeperName = u"DefaultFormFontKeeper"_s;

// Puts the default font back whenever the application's font changes to another.
class DefaultFormFontKeeper final : public QObject {
 public:
  explicit DefaultFormFontKeeper(QApplication& application) : QObject(&application) {
    setObjectName(kKeeperName);
    application.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Setting it again announces the change once more, which then finds nothing to change.
    if (watched == parent() && event->type() == QEvent::ApplicationFontChange &&
        QApplication::font() != DefaultFormFont()) {
      QApplication::setFont(DefaultFormFont());
    }
    return false;
  }
};

}  // namespace

QStringList GothicFamilies() {
  // MS PGothic is the face the layouts were drawn for. Ume P Gothic (Debian's
  // fonts-horai-umefont) follows its metrics: of the Japanese Gothic faces Debian packages, it
  // is the one in which every fixed text fits its control (the version-up date needs 78 of its
  // field's 79 pixels; IPAPGothic needs 90). Under Wine it comes from the host.
#ifdef _WIN32
  return {u"MS PGothic"_s, u"Ume P Gothic"_s};
#else
  return {u"Ume P Gothic"_s};
#endif
}

QFont JapaneseGothicFont(qreal pointSize, bool bold) {
  QFont font;
  font.setFamilies(GothicFamilies());
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

QFont DefaultFormFont() { return JapaneseGothicFont(9); }

void KeepDefaultFormFont() {
  QApplication::setFont(DefaultFormFont());
  if (qApp->findChild<QObject*>(kKeeperName, Qt::FindDirectChildrenOnly) == nullptr) {
    new DefaultFormFontKeeper(*qApp);
  }
}

}  // namespace gui
