// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// How wide the program's fixed texts are in each Japanese Gothic face installed, at the size
// the windows use (9 point), in pixels at 96 dpi; the last row is the room each text has.
//   build/bench/font_widths [family ...]
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  struct Text {
    const char* Name;
    QString Content;
    int Room;  // pixels the control gives the text
  };
  const Text texts[] = {
      {"version-up date", u"2003/01/29/木"_s, 79},
      {"its caption", u"最終ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ日:"_s, 105},
      {"creation caption", u"作成日:"_s, 41},
      {"version button", u"ﾊﾞｰｼﾞｮﾝ情報(A)..."_s, 93},
      {"tool button", u"ｼｽﾃﾑ情報(S)..."_s, 80},
      {"version", u"ﾊﾞｰｼﾞｮﾝ 1.1.2"_s, 295},
      {"description", u"割り算をして、その余りを独自の方法で求めます。"_s, 293},
  };
  QStringList families = QCoreApplication::arguments().mid(1);
  if (families.isEmpty()) {
    for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
      if (family.contains(u"Gothic"_s) || family.contains(u"Sans CJK JP"_s)) {
        families << family;
      }
    }
  }
  QTextStream out(stdout);
  out << "| face |";
  for (const Text& text : texts) {
    out << ' ' << text.Name << " |";
  }
  out << "\n|---|" << QString(u"---|"_s).repeated(std::size(texts)) << '\n';
  for (const QString& family : families) {
    QFont font(family);
    font.setPointSizeF(9);
    const QFontMetrics metrics(font);
    out << "| " << QFontInfo(font).family() << " |";
    for (const Text& text : texts) {
      const int width = metrics.horizontalAdvance(text.Content);
      out << ' ' << width << (width > text.Room ? "!" : "") << " |";
    }
    out << '\n';
  }
  out << "| room |";
  for (const Text& text : texts) {
    out << ' ' << text.Room << " |";
  }
  out << '\n';
  return 0;
}
