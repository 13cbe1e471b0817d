#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Starts the real program on the offscreen platform with the given environment changes, lets it run
// for a while and reports whether it was still running; then ends it.
struct SStart
{
    bool running;
    QString errors;
};

SStart StartProgram(const QString& workingDir, const std::function<void(QProcessEnvironment&)>& change)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    change(env);
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral(ZIELHEFT_EXE), {});
    EXPECT_TRUE(process.waitForStarted(10000));
    process.waitForFinished(2500);
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished(10000);
    return {running, QString::fromLocal8Bit(process.readAllStandardError())};
}

class ProgramStartTest : public ::testing::Test
{
public:
    ProgramStartTest()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("config/Kimmwerk"));
        QDir(m_dir.path()).mkpath(QStringLiteral("buch"));
    }
    QString Path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ProgramStartTest, BadSurroundingsNeverCrashTheStart)
{
    struct Case
    {
        const char* what;
        std::function<void(ProgramStartTest&, QProcessEnvironment&)> prepare;
    };
    const Case cases[] = {
        {"a folder without log book, settings in a folder of their own",
         [](ProgramStartTest& t, QProcessEnvironment& env) {
             env.insert(QStringLiteral("XDG_CONFIG_HOME"), t.Path(QStringLiteral("config")));
         }},
        {"HOME and XDG_CONFIG_HOME unset",
         [](ProgramStartTest&, QProcessEnvironment& env) {
             env.remove(QStringLiteral("HOME"));
             env.remove(QStringLiteral("XDG_CONFIG_HOME"));
         }},
        {"a damaged settings file",
         [](ProgramStartTest& t, QProcessEnvironment& env) {
             env.insert(QStringLiteral("XDG_CONFIG_HOME"), t.Path(QStringLiteral("config")));
             QFile file(t.Path(QStringLiteral("config/Kimmwerk/zielheft.conf")));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("[MainDlg]\nx=\xff\xfe\x00zz\ny=[[[\n[MainDlg\n=\n", 34);
         }},
        {"a settings folder that is a file",
         [](ProgramStartTest& t, QProcessEnvironment& env) {
             QFile file(t.Path(QStringLiteral("kein-ordner")));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             env.insert(QStringLiteral("XDG_CONFIG_HOME"), t.Path(QStringLiteral("kein-ordner")));
         }},
    };
    for (const Case& c : cases) {
        const SStart start = StartProgram(Path(QStringLiteral("buch")),
                                          [&](QProcessEnvironment& env) { c.prepare(*this, env); });
        EXPECT_TRUE(start.running) << c.what << "\n" << start.errors.toStdString();
        EXPECT_FALSE(start.errors.contains(QStringLiteral("runtime error"))) << c.what << "\n"
                                                                             << start.errors.toStdString();
        EXPECT_FALSE(start.errors.contains(QStringLiteral("AddressSanitizer"))) << c.what << "\n"
                                                                                << start.errors.toStdString();
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("buch/Zheft.mdb"))))
            << "the program never creates its log book";
    }
}

#ifdef Q_OS_UNIX
// A named pipe under the log book's name waits forever for a writer once anything opens it to read.
// The start must refuse it by its kind without reading it: while the program stands, nothing holds the
// pipe open for reading, which a writer that does not wait can tell.
TEST_F(ProgramStartTest, APipeNamedLikeTheLogBookIsNeverReadAtTheStart)
{
    const QString pipe = Path(QStringLiteral("buch/Zheft.mdb"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(Path(QStringLiteral("buch")));
    process.start(QStringLiteral(ZIELHEFT_EXE), {});
    ASSERT_TRUE(process.waitForStarted(10000));
    process.waitForFinished(3000);
    // Opening the pipe for writing without waiting fails with ENXIO exactly when no one reads it.
    const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    EXPECT_LT(fd, 0) << "the program holds the pipe open to read it";
    EXPECT_EQ(error, ENXIO);
    process.kill();
    process.waitForFinished(10000);
}
#endif
