// Every text that the program puts in a control of fixed size fits that control in the face the
// program draws with: nothing is cut off or pushed out of sight. The windows are filled by the
// same routines that fill them when the program runs.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "ModalAnswer.h"
#include "RecordingMessageBox.h"
#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "forms/frmSplash.h"
#include "modules/Module1.h"
#include "modules/basLib.h"
#include "platform/gui/look/Fonts.h"
#include "platform/gui/services/Forms.h"

using testing_support::ModalAnswer;

namespace {

// What a control's text needs and what the control gives it, in pixels along the line (or down
// the control, for text that wraps).
struct Fit {
  int Needed = 0;
  int Available = 0;
};

QString WithoutAccessKey(QString text) { return text.remove(QRegularExpression(u"&(?=[^&])"_qs)); }

// A line edit draws its text 2 pixels in from its contents' left edge and cuts it off at their
// right edge; the field shows the start of its text.
Fit LineEditFit(const QLineEdit& edit) {
  const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
  return {2 + edit.fontMetrics().horizontalAdvance(edit.text()), edit.width() - 2 * frame};
}

// A multi-line field without scroll bars must hold its whole text.
Fit PlainTextFit(const QPlainTextEdit& edit) {
  const QSizeF size = edit.document()->documentLayout()->documentSize();
  const qreal lineHeight = edit.fontMetrics().lineSpacing();
  const int documentHeight =
      qCeil(size.height() * lineHeight + 2 * edit.document()->documentMargin());
  return {documentHeight, edit.viewport()->height()};
}

Fit LabelFit(const QLabel& label) {
  if (label.wordWrap()) {
    return {label.heightForWidth(label.width()), label.height()};
  }
  return {label.fontMetrics().horizontalAdvance(WithoutAccessKey(label.text())),
          label.contentsRect().width()};
}

Fit ButtonFit(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.rect = button.rect();
  option.text = button.text();
  const QRect contents =
      button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  return {button.fontMetrics().horizontalAdvance(WithoutAccessKey(button.text())),
          contents.width()};
}

Fit Measure(const QWidget& control) {
  if (auto* edit = qobject_cast<const QLineEdit*>(&control)) {
    return LineEditFit(*edit);
  }
  if (auto* text = qobject_cast<const QPlainTextEdit*>(&control)) {
    return PlainTextFit(*text);
  }
  if (auto* label = qobject_cast<const QLabel*>(&control)) {
    return LabelFit(*label);
  }
  return ButtonFit(*qobject_cast<const QPushButton*>(&control));
}

}  // namespace

class tst_TextsFitTheirFields : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void drawsInAFaceItAsksFor();
  void textFitsItsControl_data();
  void textFitsItsControl();

 private:
  // "window/control" -> its fit, measured while the window was on screen.
  QMap<QString, Fit> fits_;
  QString face_;
};

void tst_TextsFitTheirFields::initTestCase() {
  testing_support::RecordingMessageBox boxes;
  face_ = QFontInfo(gui::DefaultFormFont()).family();
  qInfo("drawn in %s", face_.toUtf8().constData());

  frmMain* calculator = Module1::LoadMainForm();
  calculator->show();
  QVERIFY(QTest::qWaitForWindowExposed(calculator));
  for (const char* name : {"Label1", "cmdKe", "cmdAbout"}) {
    fits_[u"frmMain/"_qs + QLatin1StringView(name)] =
        Measure(*calculator->findChild<QWidget*>(name));
  }

  const ModalAnswer answer([this](QWidget& modal) {
    for (const char* name :
         {"txtTitle", "txtVersion", "txtDescription", "Label1", "txtCreateDate", "Label3",
          "txtUpdateDate", "cmdOK", "lblDisclaimer", "cmdSysInfo", "lblCopyright"}) {
      fits_[u"frmAbout/"_qs + QLatin1StringView(name)] = Measure(*modal.findChild<QWidget*>(name));
    }
    QTest::keyClick(&modal, Qt::Key_Escape);
  });
  calculator->findChild<QPushButton*>("cmdAbout")->click();
  QCOMPARE(answer.Failure(), QString());
  delete calculator;

  basLib::ShowSplash(0, 12);
  if (auto* splash = gui::FindForm<frmSplash>()) {
    fits_[u"frmSplash/lblCopyright"_qs] = Measure(*splash->lblCopyright);
  }
  basLib::CloseSplash();
}

void tst_TextsFitTheirFields::drawsInAFaceItAsksFor() {
  // Another face means a fallback the layout was not measured in. Windows names a face by its
  // localized name as well.
  const QStringList asked = gui::GothicFamilies();
  QVERIFY2(asked.contains(face_) || face_ == u"梅Pゴシック"_qs, face_.toUtf8().constData());
}

void tst_TextsFitTheirFields::textFitsItsControl_data() {
  QTest::addColumn<QString>("control");
  // clang-format off
  QTest::newRow("the division sign")              << "frmMain/Label1";
  QTest::newRow("the equals button")              << "frmMain/cmdKe";
  QTest::newRow("the version button")             << "frmMain/cmdAbout";
  QTest::newRow("the title")                      << "frmAbout/txtTitle";
  QTest::newRow("the version")                    << "frmAbout/txtVersion";
  QTest::newRow("the product description")        << "frmAbout/txtDescription";
  QTest::newRow("the creation date's caption")    << "frmAbout/Label1";
  QTest::newRow("the creation date")              << "frmAbout/txtCreateDate";
  QTest::newRow("the version-up date's caption")  << "frmAbout/Label3";
  QTest::newRow("the version-up date")            << "frmAbout/txtUpdateDate";
  QTest::newRow("OK")                             << "frmAbout/cmdOK";
  QTest::newRow("the disclaimer on two lines")    << "frmAbout/lblDisclaimer";
  QTest::newRow("the system-information button")  << "frmAbout/cmdSysInfo";
  QTest::newRow("the dialog's copyright")         << "frmAbout/lblCopyright";
  QTest::newRow("the splash's copyright")         << "frmSplash/lblCopyright";
  // clang-format on
}

void tst_TextsFitTheirFields::textFitsItsControl() {
  QFETCH(QString, control);
  QVERIFY2(fits_.contains(control), "not measured");
  const Fit fit = fits_.value(control);
  QVERIFY2(fit.Needed <= fit.Available,
           qPrintable(u"needs %1 px, has %2"_qs.arg(fit.Needed).arg(fit.Available)));
}

QTEST_MAIN(tst_TextsFitTheirFields)
#include "tst_TextsFitTheirFields.moc"
