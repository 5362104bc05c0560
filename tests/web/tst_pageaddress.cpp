// The address shown for the spectators' page: which of the machine's
// addresses phones on the track's network can reach.

#include "web/PageAddress.h"

#include <QRegularExpression>
#include <QTest>

using web::HostCandidate;
using Candidates = QList<HostCandidate>;

namespace {

HostCandidate On(QNetworkInterface::InterfaceType type, const char *address)
{
    return {QHostAddress(QString::fromLatin1(address)), type};
}

} // namespace

class TestPageAddress : public QObject
{
    Q_OBJECT

private slots:
    void host_data()
    {
        QTest::addColumn<Candidates>("candidates");
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<QString>("host");
        const auto wifi = QNetworkInterface::Wifi, wired = QNetworkInterface::Ethernet,
                   loopback = QNetworkInterface::Loopback, other = QNetworkInterface::Virtual;
        const QString name = QStringLiteral("trat");
        QTest::newRow("Wi-Fi") << Candidates{On(loopback, "127.0.0.1"), On(wifi, "192.168.1.20")} << name
                               << QStringLiteral("192.168.1.20");
        QTest::newRow("Wi-Fi before wired") << Candidates{On(wired, "10.0.0.5"), On(wifi, "192.168.1.20")}
                                            << name << QStringLiteral("192.168.1.20");
        QTest::newRow("wired before a virtual bridge")
            << Candidates{On(other, "172.17.0.1"), On(wired, "10.0.0.5")} << name << QStringLiteral("10.0.0.5");
        QTest::newRow("ordinary before link-local")
            << Candidates{On(wifi, "169.254.3.4"), On(other, "172.17.0.1")} << name << QStringLiteral("172.17.0.1");
        QTest::newRow("link-local when alone") << Candidates{On(wifi, "169.254.3.4")} << name
                                               << QStringLiteral("169.254.3.4");
        QTest::newRow("IPv6 passed over") << Candidates{On(wifi, "fe80::1"), On(wifi, "2001:db8::5"),
                                                        On(wired, "10.0.0.5")}
                                          << name << QStringLiteral("10.0.0.5");
        QTest::newRow("no network: host name")
            << Candidates{On(loopback, "127.0.0.1"), On(loopback, "::1")} << name << name;
        QTest::newRow("no network, no name") << Candidates{} << QString() << QStringLiteral("127.0.0.1");
        QTest::newRow("no network, localhost") << Candidates{On(wifi, "2001:db8::5")} << QStringLiteral("localhost")
                                               << QStringLiteral("127.0.0.1");
    }
    void host()
    {
        QFETCH(Candidates, candidates);
        QFETCH(QString, hostName);
        QFETCH(QString, host);
        QCOMPARE(web::PickHost(candidates, hostName), host);
    }

    void address_isAPageOnThisMachine()
    {
        const QString address = web::PageAddress(8080);
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^http://[^/:]+:8080/$)")).match(address).hasMatch(),
                 qPrintable(address));
    }
};

QTEST_GUILESS_MAIN(TestPageAddress)
#include "tst_pageaddress.moc"
