// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QStringList>
#include <functional>

namespace gui {

// The Japanese proportional Gothic faces the program asks for first, in order; only faces that
// can be present on the platform.
QStringList GothicFamilies();

// The face to draw Japanese text in: the first of `preferred` that `present` finds installed,
// else the first of `withJapanese()` (asked only then: it may have to read every face), else
// none (an empty text).
QString ChooseJapaneseFace(const QStringList& preferred,
                           const std::function<bool(const QString&)>& present,
                           const std::function<QStringList()>& withJapanese);

// Of `families` (Qt's database's faces with Japanese glyphs), those a window can be drawn in
// at any size: not a bitmap face (`scalable` says it is not: FixedSys under Wine, whose few
// sizes cut the texts), not a Windows face for vertical writing (a name beginning with "@").
QStringList DrawableFamilies(const QStringList& families,
                             const std::function<bool(const QString&)>& scalable);

// The face chosen from Qt's font database for the program, once; where no face has Japanese
// glyphs it says so once on stderr, naming what to install, and is empty.
QString JapaneseFace();

// The program's Gothic face at the given size.
QFont JapaneseGothicFont(qreal pointSize, bool bold = false);

// The windows' default font: the Gothic face at 9 point.
QFont DefaultFormFont();

// Makes DefaultFormFont the application's font, which message boxes and tool tips take, and
// keeps it so: a platform theme sets its own font once the event loop runs (qt6ct), and a
// desktop may change it while the program runs (KDE's and GNOME's settings).
void KeepDefaultFormFont();

}  // namespace gui
