/*
 * Turns the program's arguments into a CommandLine. Outside Windows, ReadCommandLine first refuses
 * any argument whose bytes do not survive a round trip through the local encoding, then hands
 * RawArguments to ParseCommandLine. The parser is a QCommandLineParser built from the Options
 * table, the help and version names and Qt's own windowing options, so Qt's options are accepted
 * without being stored. Each option carries pointers to the CommandLine members that take its
 * value and its given flag, so one loop fills them all. When parsing fails, WhatIsWrong walks the
 * arguments again to name the fault in Czech.
 */
#include "app/CommandLine.h"

#include "app/ParentConsole.h"

#include <QCommandLineParser>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#include <stdlib.h>
#endif

#include <algorithm>

namespace app {

namespace {

// One option of the program: its name (without dashes), the name of its
// value in the help (empty for a switch), and what it does, in Czech.
struct Option {
    QString name;
    QString value;
    QString help;
    // Null for a switch, whose value is never stored. Otherwise the option's first value is
    // written here.
    QString CommandLine::*text = nullptr;    // where its value goes
    // Null for config, season-file, export, season and new-race. Their mode is chosen by asking
    // the parser, not by a flag.
    bool CommandLine::*given = nullptr;      // set when it is given
};

// Built anew on each call. TakesValue, ParseCommandLine and HelpText all read this one table, so
// an option added here is parsed, checked and listed alike. An empty value name makes it a switch.
QList<Option> Options()
{
    return {
        {QStringLiteral("config"), QStringLiteral("SOUBOR"),
         QStringLiteral("konfigurační soubor závodu (jinak GP_ZEVA_CONFIG, jinak gp_zeva.dat "
                        "v pracovní složce, jinak v uživatelské složce programu)"),
         &CommandLine::config},
        {QStringLiteral("board"), {}, QStringLiteral("otevře tabuli pro diváky hned při startu (jinak F2)"),
         nullptr, &CommandLine::board},
        {QStringLiteral("voice"), {}, QStringLiteral("zapne hlasová hlášení hned při startu (jinak F3)"), nullptr,
         &CommandLine::voice},
        {QStringLiteral("web"), QStringLiteral("PORT|ADRESA:PORT"),
         QStringLiteral("stránka pro telefony diváků na portu PORT všech síťových rozhraní, "
                        "s ADRESA:PORT jen na té adrese"),
         &CommandLine::webListen, &CommandLine::web},
        {QStringLiteral("scale"), QStringLiteral("FAKTOR|auto"),
         QStringLiteral("všechny obrazovky FAKTOR-krát větší (0,5 až 4); auto: největší, "
                        "který se vejde na obrazovku"),
         &CommandLine::scaleText, &CommandLine::scale},
        {QStringLiteral("season-file"), QStringLiteral("SOUBOR"),
         QStringLiteral("soubor sezóny, jejíž pořadí ukáže obrazovka vítěze a výsledky dne "
                        "(jinak sezona.txt vedle závodu nebo o složku či dvě výš)"), &CommandLine::seasonFile},
        {QStringLiteral("export"), QStringLiteral("SLOŽKA"),
         QStringLiteral("zapíše výsledky závodu (PDF, HTML, CSV) do složky a skončí; bez okna"),
         &CommandLine::exportFolder},
        {QStringLiteral("season"), QStringLiteral("SOUBOR"),
         QStringLiteral("zapíše pořadí sezóny do složky vysledky-sezona vedle souboru sezóny "
                        "a skončí; bez okna"),
         &CommandLine::seasonExport},
        {QStringLiteral("new-race"), QStringLiteral("SLOŽKA"),
         QStringLiteral("založí novou složku závodu a skončí"), &CommandLine::newRaceFolder},
    };
}

// Qt's own options for a windowed program, passed on to Qt untouched: the
// ones that take a value, then the switches.
const QStringList kQtValueOptions{
    QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"), QStringLiteral("style"), QStringLiteral("stylesheet"),
    QStringLiteral("session"), QStringLiteral("display"), QStringLiteral("name"),
};
// Added to the parser only so that they are not refused as unknown.
const QStringList kQtSwitches{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                              QStringLiteral("nograb"), QStringLiteral("dograb")};

constexpr qsizetype kHelpWidth = 80;

// Only the first name of each list is later passed to isSet; the parser treats the names of one
// option as one.
const QStringList kHelpNames{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")};
const QStringList kVersionNames{QStringLiteral("v"), QStringLiteral("version")};

// The option an argument names, "-x" or "--x", with "=value" left out.
QString NameIn(const QString &argument)
{
    // "--web=8080" becomes "web=8080" and then "web". With no '=', indexOf gives -1, and left(-1)
    // keeps the whole name.
    QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    return name.left(name.indexOf(u'='));
}

// True for Qt's value options and for the program's options with a value name. False for switches,
// help, version and any unknown name.
bool TakesValue(const QString &name)
{
    if (kQtValueOptions.contains(name))
        return true;
    for (const Option &option : Options()) {
        if (option.name == name)
            return !option.value.isEmpty();
    }
    return false;
}

// What is wrong with arguments the parser refused, in Czech.
QString WhatIsWrong(const QCommandLineParser &parser, const QStringList &arguments)
{
    // Index 0 is the program's name. After "--" every argument is positional, so none of them is
    // examined.
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QStringLiteral("--"))
            break;
        // The unknown option is named as written up to '=', so "--foo=1" is reported as "--foo".
        if (argument.startsWith(u'-') && parser.unknownOptionNames().contains(NameIn(argument)))
            return QStringLiteral("Neznámá volba \u201E%1\u201C.").arg(argument.left(argument.indexOf(u'=')));
        // A switch written with a value, such as "--board=1", gets its own message rather than
        // Qt's.
        if (argument.startsWith(u'-') && argument.contains(u'=') && !TakesValue(NameIn(argument)))
            return QStringLiteral("Volba \u201E--%1\u201C se píše bez hodnoty: \u201E%2\u201C.").arg(NameIn(argument), argument);
    }
    // Any other refusal falls back to the parser's own text.
    return QStringLiteral("Příkazový řádek nelze přečíst: %1").arg(parser.errorText());
}

} // namespace

CommandLine ParseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // One dash or two, as Qt's own options are written with one.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QList<Option> options = Options();
    for (const Option &option : options)
        parser.addOption(QCommandLineOption(option.name, option.help, option.value));
    parser.addOption(QCommandLineOption(kHelpNames));
    parser.addOption(QCommandLineOption(kVersionNames));
    // Each of Qt's value options is registered with a value name equal to its own name.
    for (const QString &name : kQtValueOptions)
        parser.addOption(QCommandLineOption(name, QString(), name));
    for (const QString &name : kQtSwitches)
        parser.addOption(QCommandLineOption(name));

    // An option that takes a value, last and without one, has an empty
    // value: its mode then says what is missing.
    QStringList given = arguments;
    // "gp_zeva --export" becomes "gp_zeva --export ''". The parse then succeeds with an empty
    // folder instead of failing for the missing value. An argument already written with '=' needs
    // no padding.
    if (given.size() > 1 && given.last().startsWith(u'-') && TakesValue(NameIn(given.last()))
        && !given.last().contains(u'='))
        given.append(QString());

    CommandLine line;
    if (!parser.parse(given)) {
        line.mode = Mode::Wrong;
        line.wrong = WhatIsWrong(parser, given);
        return line;
    }
    // The program takes no positional argument. The first one found is reported.
    if (!parser.positionalArguments().isEmpty()) {
        line.mode = Mode::Wrong;
        line.wrong = QStringLiteral("Nečekaný argument \u201E%1\u201C.").arg(parser.positionalArguments().first());
        return line;
    }
    for (const Option &option : options) {
        if (!parser.isSet(option.name))
            continue;
        // Only value(0) is kept, so "--config a --config b" keeps "a".
        if (option.text)
            line.*option.text = parser.values(option.name).value(0);
        if (option.given)
            line.*option.given = true;
    }
    // Help and version win over everything else, then new-race, season and export in that order.
    // With none of them given, the mode stays Race.
    if (parser.isSet(kHelpNames.first()))
        line.mode = Mode::Help;
    else if (parser.isSet(kVersionNames.first()))
        line.mode = Mode::Version;
    else if (parser.isSet(QStringLiteral("new-race")))
        line.mode = Mode::NewRace;
    else if (parser.isSet(QStringLiteral("season")))
        line.mode = Mode::Season;
    else if (parser.isSet(QStringLiteral("export")))
        line.mode = Mode::Export;
    return line;
}

QStringList RawArguments(int argc, char **argv)
{
    QStringList arguments;
#ifdef Q_OS_WIN
    // The process's own argv holds the arguments in the ANSI code page,
    // where a letter it lacks is already a '?': the command line as Windows
    // keeps it, in UTF-16, holds them whole. Arguments handed in otherwise
    // (a test's) are taken as they are.
    if (argv == __argv) {
        // The wide list is used only when it has the same count as argc. Otherwise it is dropped
        // and argv is decoded instead.
        int count = 0;
        LPWSTR *wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
        for (int i = 0; wide && i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
        ::LocalFree(wide);
        if (arguments.size() == argc)
            return arguments;
        arguments.clear();
    }
#endif
    // Elsewhere, and for a handed-in argv, each argument is decoded in the local 8-bit encoding.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QString ArgumentBytesText(const QByteArray &bytes)
{
    QString text;
    qsizetype i = 0;
    while (i < bytes.size()) {
        // The UTF-8 sequence starting here, when it is one.
        const auto lead = uchar(bytes.at(i));
        // Sequence length from the lead byte: below 0x80 it is 1, 0xC0 to 0xDF gives 2, 0xE0 to
        // 0xEF gives 3 and 0xF0 to 0xF7 gives 4. A continuation byte (0x80 to 0xBF) or 0xF8 and up
        // gives 0 and is always escaped.
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        const QByteArray piece = bytes.mid(i, length);
        const QString decoded = QString::fromUtf8(piece);
        // ASCII control bytes and 0x7F are escaped rather than printed.
        const bool printable = lead >= 0x80 || (lead >= 0x20 && lead != 0x7F);
        // The piece must decode without a replacement character and encode back to the same bytes.
        // In "z\xE1vod", 0xE1 claims three bytes, but "\xE1vo" fails this test, so only 0xE1 is
        // escaped and decoding resumes at 'v'.
        if (length > 0 && piece.size() == length && printable && decoded.toUtf8() == piece
            && !decoded.contains(QChar::ReplacementCharacter)) {
            text += decoded;
            i += length;
        } else {
            // Always two uppercase hex digits, so 0x09 prints as "\x09".
            text += QStringLiteral("\\x") + QString::number(lead, 16).toUpper().rightJustified(2, u'0');
            ++i;
        }
    }
    return text;
}

QString UnreadableArgument(int argc, char **argv)
{
#ifdef Q_OS_WIN
    // Windows hands the arguments over in UTF-16 (RawArguments): each is text.
    Q_UNUSED(argc)
    Q_UNUSED(argv)
    return {};
#else
    // Index 0, the program's name, is not checked. The first failing argument is reported with its
    // position on the command line.
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        // The argument passes when decoding and re-encoding in the local encoding gives its bytes
        // back unchanged.
        if (QString::fromLocal8Bit(bytes).toLocal8Bit() == bytes)
            continue;
        return QStringLiteral("Argument \u201E%1\u201C (%2. na příkazovém řádku) není text v kódování UTF-8, "
                              "v němž program pracuje s názvy souborů a složek: jeho bajty, zde zapsané "
                              "jako \\xNN, by se k souborům nedostaly tak, jak byly zadány.\n"
                              "Zadejte název v UTF-8, nebo složku či soubor nejprve přejmenujte.")
            .arg(ArgumentBytesText(bytes))
            .arg(i);
    }
    return {};
#endif
}

CommandLine ReadCommandLine(int argc, char **argv)
{
    // Runs before parsing, so bytes that cannot be read give Mode::Unreadable and never reach the
    // parser.
    if (const QString unreadable = UnreadableArgument(argc, argv); !unreadable.isEmpty()) {
        CommandLine line;
        line.mode = Mode::Unreadable;
        line.wrong = unreadable;
        return line;
    }
    return ParseCommandLine(RawArguments(argc, argv));
}

QString HelpText()
{
    // Rows come in pairs, the option's column and then its description. Help and version are added
    // by hand because they are not in Options.
    QStringList rows;
    for (const Option &option : Options())
        rows << QStringLiteral("--") + option.name + (option.value.isEmpty() ? QString() : u' ' + option.value)
             << option.help;
    rows << QStringLiteral("-h, --help") << QStringLiteral("vypíše tuto nápovědu a skončí");
    rows << QStringLiteral("-v, --version") << QStringLiteral("vypíše verzi programu a skončí");
    // The widest option column sets where every description starts.
    qsizetype width = 0;
    for (qsizetype i = 0; i < rows.size(); i += 2)
        width = std::max(width, rows.at(i).size());
    // Two spaces of margin, the column and two spaces, so wrapped lines sit under the
    // description's first word.
    const QString indent(2 + width + 2, u' ');
    QString text = QStringLiteral("Použití: gp_zeva [VOLBY]\n"
                                  "Grand Prix ZEVA: řídí jeden závodní den podle konfigurace, v oknech.\n"
                                  "S --export, --season nebo --new-race jen zapíše soubory a skončí, bez okna.\n\n"
                                  "Volby (hodnota i jako --volba=HODNOTA):\n");
    for (qsizetype i = 0; i < rows.size(); i += 2) {
        // The description in lines of at most 80 characters, each beside
        // the option's column.
        QString line = QStringLiteral("  ") + rows.at(i).leftJustified(width + 2);
        bool first = true;
        for (const QString &word : rows.at(i + 1).split(u' ')) {
            // The first word of a line is never wrapped, so a word longer than the room left still
            // goes on its own line.
            if (!first && line.size() + 1 + word.size() > kHelpWidth) {
                text += line + u'\n';
                line = indent;
                first = true;
            }
            line += (first ? QString() : QStringLiteral(" ")) + word;
            first = false;
        }
        text += line + u'\n';
    }
    return text;
}

QString VersionText()
{
    // The version is joined to the literal when compiled, from the GPZ_VERSION macro.
    return QStringLiteral("gp_zeva " GPZ_VERSION "\n");
}

void Print(FILE *stream, const QString &text)
{
    // Only when WriteToConsole returns false is the text converted to the local 8-bit encoding and
    // flushed at once.
    if (WriteToConsole(stream, text))
        return;
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace app
