// The spectators' page under the phones of a race day: a page server in a
// process of its own (this program with "serve") holding a twenty-row board
// that changes every second, and fifty clients, each with its own connection,
// polling /stav.json on a schedule. Prints one line of key=value figures:
// request times over loopback at once a second per client (p50_ms, p99_ms,
// max_ms), the server's CPU share meanwhile (cpu_pct), and the same request
// times at ten times that rate (stress_p99_ms). With "clients PORT" it is
// only the fifty phones, polling a running program's page until its standard
// input closes (the lap press benchmark with the board and the page); with
// "hostile PORT" three hundred hostile connections to it instead, with a
// phone coming now and then, counted when answered.

#include "BenchProcess.h"
#include "BenchSupport.h"
#include "web/PageServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kClients = 50;
constexpr int kPollMs = 1000;
constexpr int kPacedMs = 30000;
constexpr int kStressPollMs = 100;
constexpr int kStressMs = 5000;

// The largest board there is: the standings of twenty riders, with the
// clock of the heat moving on at every change.
QByteArray Board(int seq)
{
    QJsonArray rows;
    const QStringList names = bench::TwentyNames();
    for (int i = 0; i < names.size(); ++i) {
        rows.append(QJsonObject{
            {QStringLiteral("cells"), QJsonArray{QStringLiteral("%1.").arg(i + 1), QString::number(i + 1), names.at(i),
                                                 QString::number(60 - 3 * i), QStringLiteral("01:%1:00").arg(i, 2, 10, QLatin1Char('0'))}},
            {QStringLiteral("state"), i % 7 == 6 ? QStringLiteral("retired") : QString()}});
    }
    const QJsonObject board{
        {QStringLiteral("seq"), seq},
        {QStringLiteral("phase"), QStringLiteral("running")},
        {QStringLiteral("title"), QStringLiteral("6. jízda")},
        {QStringLiteral("clock"), QStringLiteral("00:%1:%2").arg(seq / 60 % 60, 2, 10, QLatin1Char('0'))
                                      .arg(seq % 60, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("lap"), QStringLiteral("Kolo 9/10")},
        {QStringLiteral("banner"), QString()},
        {QStringLiteral("champion"), QString()},
        {QStringLiteral("columns"), QJsonArray{QStringLiteral("Poř."), QStringLiteral("Č."), QStringLiteral("Jezdec"),
                                               QStringLiteral("Body"), QStringLiteral("Čas")}},
        {QStringLiteral("rows"), rows}};
    return QJsonDocument(board).toJson(QJsonDocument::Compact);
}

// The server side: serves until its standard input closes.
int Serve()
{
    web::PageServer server;
    QString error;
    if (!server.start(0, &error))
        bench::Fail(error);
    int seq = 1;
    server.setState(Board(seq));
    QTimer change;
    QObject::connect(&change, &QTimer::timeout, [&] { server.setState(Board(++seq)); });
    change.start(1000);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            QCoreApplication::quit();
    });
    std::printf("port=%d\n", server.port());
    std::fflush(stdout);
    return QCoreApplication::exec();
}

struct Sample {
    QList<double> ms;
    int skipped = 0;
};

// One phone: its own connection, kept open between requests as a browser
// keeps it, one request at a time, a tick skipped while the last request is
// still out (as the page does).
struct Client {
    std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
    QByteArray received;
    QElapsedTimer sent;
    bool waiting = false;
    Sample *sample = nullptr;
};

// The length of the answer at the start of received once its head is in
// (the server always says Content-Length), else -1.
qsizetype AnswerLength(const QByteArray &received)
{
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return -1;
    const QByteArray head = received.left(headEnd + 2).toLower();
    const QByteArray field("\r\ncontent-length:");
    const qsizetype at = head.indexOf(field);
    if (!head.startsWith("http/1.1 200 ") || at < 0)
        bench::Fail(QStringLiteral("an unexpected answer: ") + QString::fromLatin1(received.left(headEnd)));
    const qsizetype valueEnd = head.indexOf("\r\n", at + field.size());
    return headEnd + 4 + head.mid(at + field.size(), valueEnd - at - field.size()).trimmed().toLongLong();
}

// The n-th address of the loopback network after 127.0.0.1: every phone
// has an address of its own, as on the track's Wi-Fi (the page keeps eight
// connections from one address at most).
QHostAddress Loopback(int n)
{
    return QHostAddress(quint32((127u << 24) + 2u + quint32(n)));
}

void Connect(Client &client, quint16 port, int phone)
{
    if (client.socket->state() == QAbstractSocket::UnconnectedState) {
        client.socket->bind(Loopback(phone));
        client.socket->connectToHost(QHostAddress::LocalHost, port);
        if (!client.socket->waitForConnected(5000))
            bench::Fail(QStringLiteral("cannot connect: ") + client.socket->errorString());
    }
    QObject::connect(client.socket.get(), &QTcpSocket::readyRead, [&client] {
        client.received += client.socket->readAll();
        const qsizetype length = AnswerLength(client.received);
        if (length < 0 || client.received.size() < length)
            return;
        if (client.sample)
            client.sample->ms.append(double(client.sent.nsecsElapsed()) / 1e6);
        client.received.remove(0, length);
        client.waiting = false;
    });
    QObject::connect(client.socket.get(), &QTcpSocket::disconnected,
                     [] { bench::Fail(QStringLiteral("the server closed a connection")); });
}

void Get(Client &client, const QByteArray &path, Sample *sample)
{
    if (client.waiting) {
        ++sample->skipped;
        return;
    }
    client.waiting = true;
    client.sample = sample;
    client.sent.start();
    client.socket->write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Every client polls url every periodMs for durationMs, their ticks spread
// evenly over the period.
Sample Poll(std::vector<Client> &clients, const QByteArray &path, int periodMs, int durationMs)
{
    Sample sample;
    std::vector<std::unique_ptr<QTimer>> timers;
    for (size_t i = 0; i < clients.size(); ++i) {
        auto timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        Client &client = clients[i];
        QObject::connect(timer.get(), &QTimer::timeout, [&client, &path, &sample] { Get(client, path, &sample); });
        QTimer *t = timer.get();
        QTimer::singleShot(int(i) * periodMs / int(clients.size()), t, [t, periodMs] { t->start(periodMs); });
        timers.push_back(std::move(timer));
    }
    Wait(durationMs);
    timers.clear();
    const auto anyWaiting = [&clients] {
        return std::any_of(clients.begin(), clients.end(), [](const Client &c) { return c.waiting; });
    };
    for (int i = 0; i < 500 && anyWaiting(); ++i)
        Wait(10);
    if (anyWaiting())
        bench::Fail(QStringLiteral("requests left unanswered for 5 s"));
    return sample;
}

// Phones beside a running program: kClients clients open the page at port,
// then poll the board's JSON once a second until standard input closes.
int Clients(quint16 port)
{
    std::vector<Client> clients(kClients);
    Sample opening;
    for (size_t i = 0; i < clients.size(); ++i) {
        Client &client = clients[i];
        Connect(client, port, int(i));
        Get(client, QByteArrayLiteral("/"), &opening);
    }
    bool open = true;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&open] {
        char buffer[256];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            open = false;
    });
    std::printf("connected=%d\n", kClients);
    std::fflush(stdout);
    while (open)
        Poll(clients, QByteArrayLiteral("/stav.json"), kPollMs, kPollMs);
    for (Client &client : clients)
        QObject::disconnect(client.socket.get(), nullptr, nullptr, nullptr);
    return 0;
}

// Three hundred hostile connections beside a running program's page, from
// addresses of the loopback network eight at a time, each kind in turn: a
// request a byte a second, a head just under the header limit, a request
// line just under its limit, a body that keeps coming, answers asked for
// and never read, and silence. A connection the page closes is opened again
// a second later. Phones come meanwhile, as the page's visitors do. Until
// standard input closes; then says how many phones were answered.
int Hostile(quint16 port)
{
    constexpr int kHostile = 300;
    QByteArray unread;
    for (int i = 0; i < 100; ++i)
        unread += "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const QByteArray nearHead = "GET / HTTP/1.1\r\nX-A: " + QByteArray(31 * 1024, 'h');
    const QByteArray nearLine = "GET /" + QByteArray(8100, 'p');
    std::vector<std::unique_ptr<QTcpSocket>> crowd(kHostile);
    const auto open = [&](int i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->setReadBufferSize(1);   // reads next to nothing
        socket->bind(Loopback(100 + i / 8));
        socket->connectToHost(QHostAddress::LocalHost, port);
        QTcpSocket *raw = socket.get();
        QObject::connect(raw, &QAbstractSocket::connected, raw, [raw, i, &unread, &nearHead, &nearLine] {
            switch (i % 6) {
            case 0: raw->write("GET / HTTP/1.1\r\nX"); break;
            case 1: raw->write(nearHead); break;
            case 2: raw->write(nearLine); break;
            case 3: raw->write("POST / HTTP/1.1\r\nContent-Length: 100000000\r\n\r\n"); break;
            case 4: raw->write(unread); break;
            default: break;
            }
        });
        crowd[size_t(i)] = std::move(socket);
    };
    for (int i = 0; i < kHostile; ++i)
        open(i);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        for (int i = 0; i < kHostile; ++i) {
            QTcpSocket &socket = *crowd[size_t(i)];
            if (socket.state() == QAbstractSocket::UnconnectedState)
                open(i);
            else if (socket.state() == QAbstractSocket::ConnectedState && i % 6 == 0)
                socket.write("X");
            else if (socket.state() == QAbstractSocket::ConnectedState && i % 6 == 3 && socket.bytesToWrite() == 0)
                socket.write(QByteArray(64 * 1024, 'b'));
        }
    });
    tick.start(1000);
    Wait(1000);
    // Meanwhile a phone comes every half second, each from an address of its
    // own, and asks for the board once: answered when its 200 is in within
    // two seconds.
    int phonesAsked = 0, phonesAnswered = 0, phone = 0;
    QTimer phones;
    QObject::connect(&phones, &QTimer::timeout, [&] {
        auto *socket = new QTcpSocket;
        socket->bind(Loopback(1000 + phone++ % 4000));
        auto *received = new QByteArray;
        QObject::connect(socket, &QAbstractSocket::connected, socket,
                         [socket] { socket->write("GET /stav.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"); });
        QObject::connect(socket, &QIODevice::readyRead, socket, [socket, received] { *received += socket->readAll(); });
        QTimer::singleShot(2000, socket, [socket, received, &phonesAsked, &phonesAnswered] {
            ++phonesAsked;
            if (received->startsWith("HTTP/1.1 200 "))
                ++phonesAnswered;
            delete received;
            socket->abort();
            socket->deleteLater();
        });
        socket->connectToHost(QHostAddress::LocalHost, port);
    });
    phones.start(500);
    bool running = true;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&running] {
        char buffer[256];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            running = false;
    });
    std::printf("connected=%d\n", kHostile);
    std::fflush(stdout);
    while (running)
        Wait(100);
    phones.stop();
    for (auto &socket : crowd)
        QObject::disconnect(socket.get(), nullptr, nullptr, nullptr);
    std::printf("phones_answered=%d phones_asked=%d\n", phonesAnswered, phonesAsked);
    std::fflush(stdout);
    return 0;
}

int Measure()
{
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QCoreApplication::applicationFilePath(), {QStringLiteral("serve")});
    if (!server.waitForReadyRead(10000))
        bench::Fail(QStringLiteral("the page server did not start"));
    const QByteArray line = server.readLine().trimmed();
    if (!line.startsWith("port="))
        bench::Fail(QStringLiteral("the page server said: ") + QString::fromLocal8Bit(line));
    const quint16 port = line.mid(5).toUShort();
    const QByteArray state = QByteArrayLiteral("/stav.json");

    std::vector<Client> clients(kClients);
    Sample opening;
    for (size_t i = 0; i < clients.size(); ++i) {
        Client &client = clients[i];
        Connect(client, port, int(i));
        Get(client, QByteArrayLiteral("/"), &opening);   // each phone opens the page first
    }
    Wait(500);
    Poll(clients, state, kPollMs, 3000);   // warm-up

    const long long before = bench::CpuTicks(pid_t(server.processId()));
    QElapsedTimer window;
    window.start();
    const Sample paced = Poll(clients, state, kPollMs, kPacedMs);
    const long long after = bench::CpuTicks(pid_t(server.processId()));
    const double seconds = double(window.nsecsElapsed()) / 1e9;
    const double cpu = 100.0 * double(after - before) / double(sysconf(_SC_CLK_TCK)) / seconds;

    const Sample stress = Poll(clients, state, kStressPollMs, kStressMs);

    for (Client &client : clients)
        QObject::disconnect(client.socket.get(), nullptr, nullptr, nullptr);
    clients.clear();
    server.closeWriteChannel();
    if (!server.waitForFinished(5000))
        server.kill();
    std::printf("p50_ms=%.3f p99_ms=%.3f max_ms=%.3f requests=%lld skipped=%d cpu_pct=%.2f "
                "stress_p99_ms=%.3f stress_requests=%lld stress_skipped=%d\n",
                bench::Median(paced.ms), bench::Percentile(paced.ms, 99), bench::Percentile(paced.ms, 100),
                static_cast<long long>(paced.ms.size()), paced.skipped, cpu, bench::Percentile(stress.ms, 99),
                static_cast<long long>(stress.ms.size()), stress.skipped);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String("serve"))
        return Serve();
    if (app.arguments().value(1) == QLatin1String("clients"))
        return Clients(app.arguments().value(2).toUShort());
    if (app.arguments().value(1) == QLatin1String("hostile"))
        return Hostile(app.arguments().value(2).toUShort());
    return Measure();
}
