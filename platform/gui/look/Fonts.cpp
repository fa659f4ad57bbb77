// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/look/Fonts.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QStringList>
#include <cstdio>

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
  // MS PGothic is the face the layouts were drawn for; where a Windows lacks it (another
  // language without Japan's supplemental fonts), the Japanese UI faces Windows ships, whose
  // metrics are near it. Ume P Gothic (Debian's fonts-horai-umefont) follows MS PGothic's
  // metrics: of the Japanese Gothic faces Debian packages, it is the one in which every fixed
  // text fits its control (the version-up date needs 78 of its field's 79 pixels; IPAPGothic
  // needs 90). Under Wine it comes from the host.
#ifdef _WIN32
  return {u"MS PGothic"_s, u"Yu Gothic UI"_s, u"Meiryo UI"_s, u"MS UI Gothic"_s, u"Ume P Gothic"_s};
#else
  return {u"Ume P Gothic"_s};
#endif
}

QString ChooseJapaneseFace(const QStringList& preferred,
                           const std::function<bool(const QString&)>& present,
                           const std::function<QStringList()>& withJapanese) {
  for (const QString& face : preferred) {
    if (present(face)) {
      return face;
    }
  }
  const QStringList others = withJapanese();
  return others.isEmpty() ? QString() : others.first();
}

QStringList DrawableFamilies(const QStringList& families,
                             const std::function<bool(const QString&)>& scalable) {
  QStringList drawable;
  for (const QString& family : families) {
    if (!family.startsWith(u'@') && scalable(family)) {
      drawable << family;
    }
  }
  return drawable;
}

QString JapaneseFace() {
  // Chosen by the program, not left to Qt: Qt's own fallback for a missing face is a face
  // without Japanese glyphs on Windows (Courier, with glyphs mixed in from others).
  static const QString face = [] {
    QString chosen = ChooseJapaneseFace(
        GothicFamilies(), [](const QString& name) { return QFontDatabase::hasFamily(name); },
        [] {
          return DrawableFamilies(
              QFontDatabase::families(QFontDatabase::Japanese),
              [](const QString& family) { return QFontDatabase::isSmoothlyScalable(family); });
        });
    if (chosen.isEmpty()) {
#ifdef _WIN32
      const char* remedy = "Windows' Japanese supplemental fonts";
#else
      const char* remedy = "a Japanese font (on Debian: fonts-horai-umefont)";
#endif
      std::fprintf(stderr,
                   "veltano: no font with Japanese glyphs is installed: Japanese texts show as "
                   "boxes; install %s\n",
                   remedy);
      std::fflush(stderr);
    }
    return chosen;
  }();
  return face;
}

QFont JapaneseGothicFont(qreal pointSize, bool bold) {
  QFont font;
  const QString face = JapaneseFace();
  font.setFamilies(face.isEmpty() ? GothicFamilies() : QStringList{face});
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
