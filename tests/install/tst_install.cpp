// The program as installed: `cmake --install` into a staging folder, the
// installed program started from an empty working folder, the desktop entry
// and metainfo through their validators, and the Debian package's control
// fields and contents.

#include "support/RaceFolder.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <utility>

using testsupport::RaceFolder;

namespace {

// Installs the build into a temporary prefix once and then checks what landed there. It checks
// that each listed file is present and not empty, and that the PNG icons have the right sizes. It
// runs the installed program without a display on a finished race day to see which picture file it
// reports. It also runs the desktop-entry and metainfo validators and checks that the names in
// those two files point at installed files. InstalledFiles feeds both installedFile and
// packageContents, so the staged install and the Debian package are checked against one list.
// makePackage builds the package on first use and caches the result in members shared by the
// packageControl and packageContents rows.
const QString kAppId = QStringLiteral(GPZ_APP_ID);
// Used both for the expected icon files and for the iconSize rows, so the two lists always agree.
constexpr int kIconSizes[] = {48, 128, 256};

struct Run {
    // Stays -1 when the program timed out, could not start or ended abnormally.
    int exitCode = -1;
    QString output;   // standard output and error together
};

// Runs program to its end; a program that cannot start or crashes gives -1.
Run RunProgram(const QString &program, const QStringList &args, const QString &workingDir = {},
               const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    // Standard error is merged into the output, so a failing run's diagnostics reach the test
    // message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(env);
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(program, args);
    Run run;
    // The timeout is in milliseconds, so five minutes. A program that cannot start also takes this
    // branch, and its output then reads "did not end". The process is killed and reaped so that
    // QProcess is not destroyed while the process still runs.
    if (!process.waitForFinished(300'000)) {
        process.kill();
        process.waitForFinished();
        run.output = QStringLiteral("did not end: ") + program;
        return run;
    }
    run.output = QString::fromLocal8Bit(process.readAll());
    // A crash leaves exitCode at -1, so callers that require 0 reject it.
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    return run;
}

// One .jpg name for each .svg in the source images folder, for example a.svg becomes a.jpg. The
// install must therefore hold a JPEG for every SVG source.
QStringList PictureNames()
{
    QStringList names;
    const QDir sources(QStringLiteral(GPZ_SOURCE_DIR "/assets/images"));
    for (const QString &svg : sources.entryList({QStringLiteral("*.svg")}, QDir::Files))
        names << svg.chopped(4) + QStringLiteral(".jpg");
    return names;
}

// What an install holds, by name, relative to its prefix.
QList<std::pair<QString, QString>> InstalledFiles()
{
    // Pairs of a row name and a path relative to the install prefix. The row names become test
    // data tags, so they must be unique.
    QList<std::pair<QString, QString>> files{
        {QStringLiteral("program"), QStringLiteral("bin/gp_zeva")},
        {QStringLiteral("demo configuration"), QStringLiteral("share/gp-zeva/demo/gp_zeva.dat")},
        {QStringLiteral("demo drivers"), QStringLiteral("share/gp-zeva/demo/data/drivers.dat")},
        {QStringLiteral("demo line-ups"), QStringLiteral("share/gp-zeva/demo/data/20.dat")},
        {QStringLiteral("desktop entry"), QStringLiteral("share/applications/%1.desktop").arg(kAppId)},
        {QStringLiteral("metainfo"), QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId)},
        {QStringLiteral("scalable icon"), QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(kAppId)},
        {QStringLiteral("readme"), QStringLiteral("share/doc/gp-zeva/README.md")},
        {QStringLiteral("licence"), QStringLiteral("share/doc/gp-zeva/LICENSE")},
    };
    // Picture and icon rows are added after the fixed ones. Their count follows the source folder
    // and kIconSizes.
    for (const QString &picture : PictureNames())
        files.append({QStringLiteral("picture ") + picture, QStringLiteral("share/gp-zeva/images/") + picture});
    for (const int size : kIconSizes)
        files.append({QStringLiteral("icon %1 px").arg(size),
                      QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId)});
    return files;
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installedFile_data();
    void installedFile();
    void iconSize_data();
    void iconSize();
    void installedProgramFindsPictures_data();
    void installedProgramFindsPictures();
    void validator_data();
    void validator();
    void desktopEntryNamesInstalledFiles();
    void packageControl_data();
    void packageControl();
    void packageContents_data();
    void packageContents();

private:
    // Turns a path relative to the prefix into a path inside this test's staging install.
    QString installed(const QString &relative) const { return m_prefix.path() + u'/' + relative; }
    QString makePackage();

    // The staging prefix. Every check after initTestCase reads from here, and it is removed with
    // the test object.
    QTemporaryDir m_prefix;
    QTemporaryDir m_packageDir;
    // Empty until makePackage first runs. After that it holds an empty string on success or the
    // failure text, and later calls return it without packaging again.
    std::optional<QString> m_packageProblem;
    QString m_packageInfo;
    QString m_packageContents;
};

void TestInstall::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    // Installs the existing build folder with cmake --install into the temporary prefix. The build
    // must already be complete.
    const Run run = RunProgram(QStringLiteral(GPZ_CMAKE),
                               {QStringLiteral("--install"), QStringLiteral(GPZ_BUILD_DIR),
                                QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
}

void TestInstall::installedFile_data()
{
    QTest::addColumn<QString>("path");
    for (const auto &[name, path] : InstalledFiles())
        QTest::newRow(qPrintable(name)) << path;
}

void TestInstall::installedFile()
{
    QFETCH(QString, path);
    const QFileInfo info(installed(path));
    // A directory or an empty file at the path fails, as well as a missing one.
    QVERIFY2(info.isFile() && info.size() > 0, qPrintable(path));
}

void TestInstall::iconSize_data()
{
    QTest::addColumn<int>("size");
    for (const int size : kIconSizes)
        QTest::addRow("%d px", size) << size;
}

void TestInstall::iconSize()
{
    QFETCH(int, size);
    const QString path = installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size)
                                   + kAppId + QStringLiteral(".png"));
    // The reader reports the format it detects from the file, so a file of another format fails
    // even though it ends in .png.
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage icon = reader.read();
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(icon.hasAlphaChannel());
}

// The installed program started from another folder on a finished race day
// (heat 7 ridden), whose main screen shows the final standings' picture at
// once. A working folder with its own images wins over the installed ones.
void TestInstall::installedProgramFindsPictures_data()
{
    QTest::addColumn<bool>("ownImages");
    QTest::newRow("empty working folder: the share folder") << false;
    QTest::newRow("working folder's images first") << true;
}

void TestInstall::installedProgramFindsPictures()
{
    QFETCH(bool, ownImages);
    // A fresh race folder gets the installed demo data, then the final-results fixture and the
    // heat 7 file, so the day is finished when the program opens it.
    RaceFolder race;
    const QDir demo(installed(QStringLiteral("share/gp-zeva/demo/data")));
    for (const QString &name : demo.entryList(QDir::Files))
        QVERIFY(QFile::copy(demo.filePath(name), race.file(name)));
    race.copyFixture(QStringLiteral("results-final"));
    QVERIFY(QFile::copy(QStringLiteral(GPZ_TEST_DATA "/results-heats/jizda7.dat"),
                        race.file(QStringLiteral("jizda7.dat"))));

    QTemporaryDir work;
    QString expected = installed(QStringLiteral("share/gp-zeva/images/konecne.jpg"));
    // With own images, a copy of the picture goes into images/ in the working folder, and that
    // copy becomes the path the program must report.
    if (ownImages) {
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("images")));
        expected = work.path() + QStringLiteral("/images/konecne.jpg");
        QVERIFY(QFile::copy(installed(QStringLiteral("share/gp-zeva/images/konecne.jpg")), expected));
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program run without a display. The two program variables
    // make it quit after painting and log each picture it loads.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("GP_ZEVA_QUIT_AFTER_PAINT"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("gp_zeva.pictures.debug=true"));
    // Removing the variable leaves --config as the only source of the configuration.
    env.remove(QStringLiteral("GP_ZEVA_CONFIG"));
    const Run run = RunProgram(installed(QStringLiteral("bin/gp_zeva")),
                               {QStringLiteral("--config"), race.configPath()}, work.path(), env);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    // The log line must name the expected file by its absolute path, so a picture taken from the
    // other folder fails.
    QVERIFY2(run.output.contains(QStringLiteral("picture ") + QFileInfo(expected).absoluteFilePath()),
             qPrintable(run.output));
    // The working folder may hold only what the test put there: images/ or nothing.
    QVERIFY2(QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
                 == (ownImages ? QStringList{QStringLiteral("images")} : QStringList{}),
             "the program wrote into its working folder");
}

void TestInstall::validator_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("desktop entry")
        << QStringLiteral("desktop-file-validate")
        << QStringList{QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop")};
    QTest::newRow("metainfo")
        << QStringLiteral("appstreamcli")
        << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                       QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml")};
}

void TestInstall::validator()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    // Rows hold prefix-relative paths. The last argument is made absolute here, because the prefix
    // is known only at run time.
    args.last() = installed(args.last());
    const Run run = RunProgram(program, args);
    QVERIFY2(run.exitCode == 0, qPrintable(program + QStringLiteral(": ") + run.output));
    // desktop-file-validate passes with hints; none are expected either.
    QVERIFY2(!run.output.contains(QStringLiteral("hint:")), qPrintable(run.output));
}

// Makes the package once, in its own folder, and reads its control fields
// (dpkg-deb -I) and its file list (dpkg-deb -c); an empty string when it is
// fine, else what went wrong.
// The names the desktop and the software centre follow from one file to the
// next: the entry's program and icon, the metainfo's launchable.
void TestInstall::desktopEntryNamesInstalledFiles()
{
    QFile entry(installed(QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop")));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QMap<QString, QString> keys;
    // Each line is split at its first '='. A line without '=' becomes a key with an empty value. A
    // later duplicate key replaces an earlier one, so a key repeated in a later group wins.
    for (const QByteArray &line : entry.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        keys.insert(text.section(u'=', 0, 0), text.section(u'=', 1));
    }
    QCOMPARE(keys.value(QStringLiteral("Name")), QStringLiteral("Grand Prix ZEVA"));
    QVERIFY(!keys.value(QStringLiteral("Comment[cs]")).isEmpty());
    // Exec is used directly as a file name under bin/, so it passes only when it is a bare program
    // name without arguments.
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/") + keys.value(QStringLiteral("Exec")))).isExecutable());
    QVERIFY(QFileInfo::exists(installed(QStringLiteral("share/icons/hicolor/scalable/apps/")
                                        + keys.value(QStringLiteral("Icon")) + QStringLiteral(".svg"))));

    QFile metainfo(installed(QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml")));
    QVERIFY(metainfo.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(metainfo.readAll());
    // These are plain text searches, so the XML must contain exactly these strings, with the same
    // spacing and attribute order.
    QVERIFY(xml.contains(QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(kAppId)));
    QVERIFY(xml.contains(QStringLiteral("<project_license>GPL-3.0-or-later</project_license>")));
    QVERIFY(xml.contains(QStringLiteral("<release version=\"" GPZ_VERSION "\"")));
}

QString TestInstall::makePackage()
{
    // Every packageControl and packageContents row calls this, but cpack runs only on the first
    // call.
    if (m_packageProblem)
        return *m_packageProblem;
    m_packageProblem = QString();
    // The architecture is needed only to build the expected .deb file name. trimmed removes its
    // trailing newline.
    const Run arch = RunProgram(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
    const Run run = RunProgram(QStringLiteral(GPZ_CPACK),
                               {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                QStringLiteral(GPZ_BUILD_DIR "/CPackConfig.cmake"),
                                QStringLiteral("-B"), m_packageDir.path()});
    const QString file = m_packageDir.path() + QStringLiteral("/gp-zeva_" GPZ_VERSION "_")
                         + arch.output.trimmed() + QStringLiteral(".deb");
    // A failed step or a missing file is recorded with cpack's output, and the contents checks are
    // skipped.
    if (arch.exitCode != 0 || run.exitCode != 0 || !QFileInfo::exists(file)) {
        m_packageProblem = QStringLiteral("no ") + file + u'\n' + run.output;
        return *m_packageProblem;
    }
    const Run info = RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-I"), file});
    const Run contents = RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), file});
    if (info.exitCode != 0 || contents.exitCode != 0)
        m_packageProblem = info.output + contents.output;
    // The output is kept even when dpkg-deb failed, but callers stop at the problem text first.
    m_packageInfo = info.output;
    m_packageContents = contents.output;
    return *m_packageProblem;
}

void TestInstall::packageControl_data()
{
    QTest::addColumn<QString>("line");
    // Rows with a colon are whole control fields. Rows without one are package names that must
    // appear on the Depends line.
    QTest::newRow("name") << QStringLiteral("Package: gp-zeva");
    QTest::newRow("version") << QStringLiteral("Version: " GPZ_VERSION);
    QTest::newRow("maintainer") << QStringLiteral("Maintainer: ");
    QTest::newRow("description") << QStringLiteral("Description: ");
    QTest::newRow("fonts") << QStringLiteral("fonts-liberation2");
    QTest::newRow("platform plugins") << QStringLiteral("qt6-qpa-plugins");
    QTest::newRow("widgets, found by shlibdeps") << QStringLiteral("libqt6widgets6");
    QTest::newRow("svg, found by shlibdeps") << QStringLiteral("libqt6svg6");
}

void TestInstall::packageControl()
{
    QFETCH(QString, line);
    const QString problem = makePackage();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    if (!line.contains(u':')) {
        // dpkg-deb -I indents the control fields with a space, so the search includes the newline
        // and that space. mid(depends + 1) skips the newline, and section keeps the Depends line
        // only, so a name on another line such as Recommends does not count.
        const qsizetype depends = m_packageInfo.indexOf(QStringLiteral("\n Depends: "));
        QVERIFY2(depends >= 0, qPrintable(m_packageInfo));
        const QString dependsLine = m_packageInfo.mid(depends + 1).section(u'\n', 0, 0);
        QVERIFY2(dependsLine.contains(line), qPrintable(dependsLine));
        return;
    }
    // A row such as "Maintainer: " checks only that the field is present with some value after it.
    QVERIFY2(m_packageInfo.contains(u' ' + line), qPrintable(m_packageInfo));
}

void TestInstall::packageContents_data()
{
    QTest::addColumn<QString>("path");
    for (const auto &[name, path] : InstalledFiles())
        QTest::newRow(qPrintable(name)) << QStringLiteral("./usr/") + path;
}

void TestInstall::packageContents()
{
    QFETCH(QString, path);
    const QString problem = makePackage();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The leading space and the trailing newline make the path match a whole listed entry, not the
    // start of a longer path.
    QVERIFY2(m_packageContents.contains(u' ' + path + u'\n'), qPrintable(m_packageContents));
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
