// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include <QString>
#include <QTest>

#include "platform/runtime/AppInfo.h"

using namespace Qt::StringLiterals;

// Checks the version data that App() returns and how SplitExecutablePath cuts a program's path
// into directory and name. The version test compares against literals, so a change of the embedded
// version has to be made here too. The path test runs once for each row of its _data function.
class tst_AppInfo : public QObject {
  Q_OBJECT

 private slots:
  void holdsTheEmbeddedVersionInformation();
  void splitsTheExecutablePath_data();
  void splitsTheExecutablePath();
};

void tst_AppInfo::holdsTheEmbeddedVersionInformation() {
  const runtime::AppInfo& app = runtime::App();
  QCOMPARE(QString::fromStdU16String(app.Title), u"Veltano"_s);
  QCOMPARE(app.Major, 1);
  QCOMPARE(app.Minor, 1);
  QCOMPARE(app.Revision, 2);
  QCOMPARE(QString::fromStdU16String(app.FileDescription),
           u"割り算をして、その余りを独自の方法で求めます。"_s);
  // Only its presence is checked, so the wording may change freely.
  QVERIFY(!app.LegalCopyright.empty());
  QVERIFY(app.HelpFile.empty());
}

void tst_AppInfo::splitsTheExecutablePath_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QChar>("separator");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("exeName");
  // clang-format off
  QTest::newRow("unix directory") << "/usr/bin/veltano" << QChar('/') << "/usr/bin" << "veltano";
  // The root keeps its separator: "/veltano" gives "/", while "/usr/bin/veltano" gives "/usr/bin"
  // without a trailing one.
  QTest::newRow("unix root") << "/veltano" << QChar('/') << "/" << "veltano";
  // The extension is sought in the name alone; the dot of "v1.1" stays in the path.
  QTest::newRow("dot in directory") << "/opt/v1.1/veltano.bin" << QChar('/') << "/opt/v1.1" << "veltano";
  // A leading dot starts no extension, or the name would end up empty.
  QTest::newRow("dot file keeps its name") << "/opt/.veltano" << QChar('/') << "/opt" << ".veltano";
  QTest::newRow("drive root") << "C:\\VELTANO.EXE" << QChar('\\') << "C:\\" << "VELTANO";
  QTest::newRow("windows directory") << "C:\\Program Files\\Veltano\\veltano.exe" << QChar('\\') << "C:\\Program Files\\Veltano" << "veltano";
  // clang-format on
}

// The separator is an argument, so the Windows rows run on Unix too.
void tst_AppInfo::splitsTheExecutablePath() {
  QFETCH(QString, file);
  QFETCH(QChar, separator);
  QFETCH(QString, path);
  QFETCH(QString, exeName);
  const runtime::ExecutableLocation location =
      runtime::SplitExecutablePath(file.toStdU16String(), separator.unicode());
  QCOMPARE(QString::fromStdU16String(location.Path), path);
  QCOMPARE(QString::fromStdU16String(location.ExeName), exeName);
}

QTEST_GUILESS_MAIN(tst_AppInfo)
#include "tst_AppInfo.moc"
