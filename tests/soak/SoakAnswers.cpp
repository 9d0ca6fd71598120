#include "tests/soak/SoakAnswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTranslator>

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "common/SettingBounds.h"
#include "common/SettingFiles.h"
#include "common/TextLookup.h"
#include "platform/ScriptedAnswers.h"
#include "platform/Translate.h"
#include "platform/WinTypes.h"
#include "tests/soak/SoakWorld.h"

namespace {

QString Number(double value) { return QString::number(value, 'f', 2); }
// A value inside its bounds as a German operator types it: with a decimal comma.
QString CommaNumber(double value) { return QLocale(QLocale::German).toString(value, 'f', 1); }

// Inside, at and beyond the bounds the program itself puts on its entries, and the texts no
// number entry should take.
const std::vector<FieldValue> kFieldValues = {
    {"power inside", [](const SoakWorld&) { return Number(43.0); }},
    {"power at min", [](const SoakWorld&) { return Number(kMinTonePowerDbm); }},
    {"power at max", [](const SoakWorld&) { return Number(kMaxTonePowerDbm); }},
    {"power beyond", [](const SoakWorld&) { return Number(kMaxTonePowerDbm + 10.0); }},
    {"power below", [](const SoakWorld&) { return Number(kMinTonePowerDbm - 20.0); }},
    {"seconds min", [](const SoakWorld&) { return QString::number(kMinTwoToneSec); }},
    {"seconds few", [](const SoakWorld&) { return QStringLiteral("3"); }},
    {"seconds max", [](const SoakWorld&) { return QString::number(kMaxTwoToneSec); }},
    {"seconds beyond", [](const SoakWorld&) { return QString::number(qint64(kMaxTwoToneSec) + 1); }},
    {"alarm inside", [](const SoakWorld&) { return Number(-100.0); }},
    {"alarm at max", [](const SoakWorld&) { return Number(kAlarmEntryMax); }},
    {"alarm at min", [](const SoakWorld&) { return Number(kAlarmEntryMin); }},
    {"alarm beyond", [](const SoakWorld&) { return Number(kAlarmEntryMin - 1.0); }},
    {"sweeps max", [](const SoakWorld&) { return QString::number(kMaxSweepTimes); }},
    {"sweeps beyond", [](const SoakWorld&) { return QString::number(kMaxSweepTimes + 1); }},
    {"loss inside", [](const SoakWorld&) { return Number(0.5); }},
    {"loss beyond", [](const SoakWorld&) { return Number(kMaxLossDb + 1.0); }},
    {"frequency inside", [](const SoakWorld&) { return Number(935.0); }},
    {"frequency td", [](const SoakWorld&) { return Number(kTdaMinF1Mhz); }},
    {"frequency huge", [](const SoakWorld&) { return QStringLiteral("99999999"); }},
    {"negative", [](const SoakWorld&) { return QStringLiteral("-1"); }},
    {"zero", [](const SoakWorld&) { return QStringLiteral("0"); }},
    {"not a number", [](const SoakWorld&) { return QStringLiteral("abc"); }},
    {"nan", [](const SoakWorld&) { return QStringLiteral("nan"); }},
    {"empty", [](const SoakWorld&) { return QString(); }},
    {"decimal comma", [](const SoakWorld&) { return CommaNumber(43.5); }},
    {"very long", [](const SoakWorld&) { return QString(300, QLatin1Char('9')); }},
    {"name", [](const SoakWorld&) { return QStringLiteral("DUT-7"); }},
    {"password", [](const SoakWorld&) { return QString::fromLatin1(SoakWorld::kPassword); }},
    {"factory code", [](const SoakWorld&) { return QString::fromLatin1(SoakWorld::kFactoryCode); }},
    {"wrong secret", [](const SoakWorld&) { return QStringLiteral("guess"); }},
    // Rows are added at the end: a script's entry steps name their row by its place.
    {"alarm comma", [](const SoakWorld&) { return CommaNumber(-100.5); }},
    {"loss comma", [](const SoakWorld&) { return CommaNumber(0.5); }},
    {"frequency comma", [](const SoakWorld&) { return CommaNumber(935.5); }},
    {"seconds comma", [](const SoakWorld&) { return CommaNumber(2.5); }},
};

// The names a file dialog is answered with: a new file, an existing result, each damaged
// file, a setting and an access file, a path outside the folder, a folder, a target that
// cannot be written.
const std::vector<FileName> kFileNames = {
    {"new", [](const SoakWorld& w, bool) { return w.Root() + QStringLiteral("/data/new-result.dat"); }},
    {"new txt", [](const SoakWorld& w, bool) { return w.Root() + QStringLiteral("/data/new-result.txt"); }},
    {"new xls", [](const SoakWorld& w, bool) { return w.Root() + QStringLiteral("/data/new-result.xls"); }},
    {"existing", [](const SoakWorld& w, bool) { return w.Root() + QStringLiteral("/data/fixed-by-spreadsheet-program.xls"); }},
    {"damaged", [](const SoakWorld& w, bool) { return w.Root() + QStringLiteral("/data/damaged"); }},
    {"setting", [](const SoakWorld&, bool) { return SettingPath(QStringLiteral("zol.ini")); }},
    {"access", [](const SoakWorld&, bool) { return SettingPath(QStringLiteral("pin.ccz")); }},
    {"user mode", [](const SoakWorld&, bool) { return SettingPath(QStringLiteral("user_EN.ccz")); }},
    {"outside", [](const SoakWorld& w, bool) { return w.Outside() + QStringLiteral("/keep.txt"); }},
    {"folder", [](const SoakWorld& w, bool) { return w.Root() + QStringLiteral("/data"); }},
    {"unwritable", [](const SoakWorld& w, bool) { return w.Root() + QStringLiteral("/locked/result.dat"); }},
    {"cancel", [](const SoakWorld&, bool) { return QString(); }},
};

// The buttons each box style offers.
std::vector<int> Buttons(unsigned style)
{
    switch (style & 0xF) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

// After this many answers a dialog that stays open is closed with Esc, then by force.
constexpr int kEscAfterTries = 4;
constexpr int kForceAfterTries = 8;

// The dialog's own class (most have no meta-object of their own).
QString ClassName(const QDialog& dialog)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(dialog).name(), nullptr, nullptr, &status);
    const QString text = status == 0 && name ? QString::fromLatin1(name) : QString::fromLatin1(typeid(dialog).name());
    std::free(name);
    return text;
}

// A character of the Chinese texts: the ideographs, their punctuation and the full-width forms.
bool ChineseCharacter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x2e80 && u <= 0x9fff) || (u >= 0x3000 && u <= 0x303f) || (u >= 0xff00 && u <= 0xffef);
}

// What a text shows in the edition's language with its file paths taken out: a path names a
// file as the operator or the folder named it, in whatever script.
bool ShowsChinese(const QString& shown)
{
    static const QRegularExpression path(QStringLiteral("\\S*/\\S*"));
    const QString rest = QString(shown).remove(path);
    return std::any_of(rest.begin(), rest.end(), ChineseCharacter);
}

// The edition's own catalog, asked for its entries as they stand.
const QTranslator* Catalog(Language language)
{
    static std::map<Language, std::unique_ptr<QTranslator>> catalogs;
    std::unique_ptr<QTranslator>& catalog = catalogs[language];
    if (!catalog) {
        catalog = std::make_unique<QTranslator>();
        if (!catalog->load(language == LANG_GERMAN ? QStringLiteral("ZOL_de") : QStringLiteral("ZOL_en"), QStringLiteral(":/i18n"))) {
            catalog.reset();
            return nullptr;
        }
    }
    return catalog.get();
}

// A text the edition's translation keeps as it is on purpose (a language's own name, "中文",
// where the report language is chosen): its catalog entry is the text itself.
bool MeantAsItStands(Language language, const QString& source)
{
    const QTranslator* catalog = Catalog(language);
    return catalog && catalog->translate(kTranslationContext, source.toUtf8().constData()) == source;
}

}  // namespace

const std::vector<FieldValue>& FieldValues() { return kFieldValues; }
const std::vector<FileName>& FileNames() { return kFileNames; }

SoakAnswers::SoakAnswers(SoakWorld& world, Coverage& coverage) : m_world(world), m_coverage(coverage)
{
    m_poll.setInterval(0);
    QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { Poll(); });
    AnswerMessageBoxesWith([this](const ShownMessage& shown) { return AnswerBox(shown.style, shown.text, shown.caption); });
    AnswerFileDialogsWith([this](const FileDialogRequest& r) { return AnswerFile(r); });
}

SoakAnswers::~SoakAnswers()
{
    AnswerMessageBoxesWith({});
    AnswerFileDialogsWith({});
}

void SoakAnswers::BeginStep(std::uint32_t seed)
{
    m_random.seed(seed);
    m_tries.clear();
    m_saveTargets.clear();
    m_resultTargets.clear();
    m_shownAtSave.clear();
    m_loadChosen = false;
    m_lastOpened.clear();
    m_untranslated.clear();
    m_poll.start();
}

void SoakAnswers::EndStep() { m_poll.stop(); }

void SoakAnswers::Poll()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible()) {
        Answer(*dialog);
        return;
    }
    // A loop of the program's own waits for something (a dialog the operator reads, a bounded
    // wait): the world goes on around it, as the timers would.
    if (QThread::currentThread()->loopLevel() > 0)
        m_world.Tick();
}

namespace {
constexpr char kHeldProperty[] = "soakDirectedAnswer";
}  // namespace

void SoakAnswers::HoldForDirectedAnswer(QDialog& dialog, bool held) { dialog.setProperty(kHeldProperty, held); }

void SoakAnswers::Answer(QDialog& dialog)
{
    if (dialog.property(kHeldProperty).toBool())
        return;
    const int tries = ++m_tries[&dialog];
    const QString name = ClassName(dialog);
    if (tries == 1) {
        ++m_coverage[QStringLiteral("dialog ") + name];
        NoteUntranslated(dialog);
        if (m_trace)
            std::fprintf(stderr, "       dialog %s\n", qPrintable(name));
    }
    // The dialogs that try a secret count at the access gate; the factory code's may turn the
    // factory mode on.
    if (name.contains(QStringLiteral("Password")) || name == QStringLiteral("CUserModeDlg"))
        m_world.NoteStepMayTouchAccess(true);
    if (name == QStringLiteral("CFactoryPasswordDlg"))
        m_world.NoteFactoryCodeTyped();
    if (tries == 1) {
        if (const SoakWorld::DialogAnswer directed = m_world.TakeDirectedDialog(name)) {
            ++m_coverage[QStringLiteral("directed ") + name];
            directed(dialog);
            return;
        }
    }
    if (tries >= kForceAfterTries) {
        dialog.QDialog::done(QDialog::Rejected);  // past whatever its own Esc does
        return;
    }
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly() || Pick(3) == 0)
            continue;
        const FieldValue& value = kFieldValues[Pick(int(kFieldValues.size()))];
        ++m_coverage[QStringLiteral("field ") + QString::fromLatin1(value.kind)];
        edit->setText(value.make(m_world));
    }
    for (QComboBox* box : dialog.findChildren<QComboBox*>())
        if (box->isVisible() && box->isEnabled() && box->count() > 0 && Pick(3) == 0)
            box->setCurrentIndex(Pick(box->count()));
    for (QCheckBox* check : dialog.findChildren<QCheckBox*>())
        if (check->isVisible() && check->isEnabled() && Pick(4) == 0)
            check->click();
    std::vector<QAbstractButton*> buttons;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isVisible() && button->isEnabled())
            buttons.push_back(button);
    const QPointer<QDialog> alive(&dialog);
    if (tries >= kEscAfterTries || buttons.empty() || Pick(int(buttons.size()) + 1) == 0) {
        ++m_coverage[QStringLiteral("answer Esc")];
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return;
    }
    QAbstractButton* button = buttons[Pick(int(buttons.size()))];
    ++m_coverage[QStringLiteral("answer ") + button->text().remove(QLatin1Char('&'))];
    // Clicked once this poll has returned: a timer is not fired again while its own slot runs,
    // so a dialog the button opens (a password change from the login) would wait for an answer
    // that never came.
    QTimer::singleShot(0, button, [button] { button->click(); });
}

void SoakAnswers::NoteUntranslated(const QString& where, const QString& source)
{
    const Language language = m_world.WorldEdition().language;
    if (language == LANG_CHINESE || source.isEmpty())
        return;
    const QString shown = Tr(source);
    if (ShowsChinese(shown) && !MeantAsItStands(language, source))
        m_untranslated.append(where + QStringLiteral(": ") + shown);
}

// The texts a dialog draws (its caption, labels, buttons, group titles and list entries), as
// the edition draws them; entries hold the operator's values and are left out.
void SoakAnswers::NoteUntranslated(QDialog& dialog)
{
    const QString where = ClassName(dialog);
    NoteUntranslated(where, dialog.windowTitle());
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            NoteUntranslated(where, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            NoteUntranslated(where, button->text());
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            NoteUntranslated(where, box->title());
        else if (auto* list = qobject_cast<QComboBox*>(widget); list && !list->isEditable())
            for (int i = 0; i < list->count(); ++i)
                NoteUntranslated(where, list->itemText(i));
    }
}

int SoakAnswers::AnswerBox(unsigned style, const QString& text, const QString& caption)
{
    NoteUntranslated(QStringLiteral("message box caption"), caption);
    NoteUntranslated(QStringLiteral("message box"), text);
    const std::vector<int> buttons = Buttons(style);
    const int answer = m_world.TakeDirectedBox(buttons).value_or(buttons[Pick(int(buttons.size()))]);
    ++m_coverage[QStringLiteral("box answer ") + QString::number(answer)];
    if (m_trace)
        std::fprintf(stderr, "       box \"%s\" answered %d\n", qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))),
                     answer);
    return answer;
}

// What a file dialog shows, as the edition draws it: its caption, its labels and buttons, the
// names of its file types and the name it proposes (paths in them are taken out as elsewhere).
void SoakAnswers::NoteUntranslated(const FileDialogShown& shown)
{
    const QString where = QStringLiteral("file dialog");
    NoteUntranslated(where, shown.caption);
    for (const QStringList* texts : {&shown.labels, &shown.types})
        for (const QString& text : *texts)
            NoteUntranslated(where, text);
    NoteUntranslated(where, shown.proposedName);
}

QString SoakAnswers::AnswerFile(const FileDialogRequest& request)
{
    NoteUntranslated(request.shown);
    const bool save = request.save;
    const QString& filter = request.filter;
    const FileName& name = kFileNames[Pick(int(kFileNames.size()))];
    ++m_coverage[QString::fromLatin1(save ? "save name " : "open name ") + QString::fromLatin1(name.kind)];
    QString path = name.make(m_world, save);
    if (QString::fromLatin1(name.kind) == QStringLiteral("damaged")) {
        const QStringList damaged = QDir(path).entryList(QDir::Files, QDir::Name);
        path = damaged.isEmpty() ? QString() : path + QLatin1Char('/') + damaged[Pick(int(damaged.size()))];
    }
    if (save && !path.isEmpty()) {
        m_saveTargets.append(path);
        // A result is read back only where the dialog offered the name's own form.
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (filter.contains(QStringLiteral("*.") + suffix, Qt::CaseInsensitive)) {
            m_resultTargets.append(path);
            m_shownAtSave.push_back(m_world.Shown());
        }
    }
    if (!save && !path.isEmpty()) {
        m_loadChosen = true;
        m_lastOpened = path;
    }
    return path;
}
