// The address shown for the spectators' page: which of the machine's
// addresses phones on the track's network can reach.

#include "web/PageAddress.h"

#include <QRegularExpression>
#include <QTest>

using web::HostCandidate;
using Candidates = QList<HostCandidate>;

namespace {

// Pairs an address literal with the type of interface that holds it, as PickHost receives them.
HostCandidate On(QNetworkInterface::InterfaceType type, const char *address)
{
    return {QHostAddress(QString::fromLatin1(address)), type};
}

} // namespace

class TestPageAddress : public QObject
{
    Q_OBJECT

private slots:
    // The rows set out PickHost's preference. Loopback is never picked. Among ordinary IPv4
    // addresses Wi-Fi beats wired and wired beats the rest. A 169.254 address is used only when
    // nothing else is left. IPv6 is skipped. With no usable address, the host name is used.
    void host_data()
    {
        QTest::addColumn<Candidates>("candidates");
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<QString>("host");
        // The row names below call the Virtual interface a virtual bridge.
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
        // Only loopback addresses, of both families: the host name "trat" is returned as given.
        QTest::newRow("no network: host name")
            << Candidates{On(loopback, "127.0.0.1"), On(loopback, "::1")} << name << name;
        // No candidates and an empty host name fall back to 127.0.0.1.
        QTest::newRow("no network, no name") << Candidates{} << QString() << QStringLiteral("127.0.0.1");
        // The name "localhost" is not returned as a host either. With only an IPv6 candidate, the
        // answer is again 127.0.0.1.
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

    // --web PORT listens on every interface, --web ADDRESS:PORT on that
    // address only; anything else is said with the part that is wrong.
    void listenOption_data()
    {
        // A non-empty error means the value must be refused with a message containing it. The
        // address "any" stands for QHostAddress::Any.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("error");
        QTest::newRow("port") << u"8080"_qs << u"any"_qs << 8080 << QString();
        QTest::newRow("IPv4 address") << u"192.168.1.10:8080"_qs << u"192.168.1.10"_qs << 8080 << QString();
        QTest::newRow("loopback") << u"127.0.0.1:1"_qs << u"127.0.0.1"_qs << 1 << QString();
        QTest::newRow("IPv6 in brackets") << u"[fd00::1]:65535"_qs << u"fd00::1"_qs << 65535 << QString();
        // Without brackets the value is split at its last colon. "fd00::1:8080" gives port 8080
        // and the address "fd00::1", which is refused even though it is valid IPv6.
        QTest::newRow("IPv6 without brackets") << u"fd00::1:8080"_qs << QString() << 0
                                               << u"„fd00::1“ není adresa IP"_qs;
        // Brackets are accepted only around IPv6. The quoted part keeps its brackets.
        QTest::newRow("IPv4 in brackets") << u"[10.0.0.1]:8080"_qs << QString() << 0
                                          << u"„[10.0.0.1]“ není adresa IP"_qs;
        QTest::newRow("a name") << u"trat:8080"_qs << QString() << 0 << u"„trat“ není adresa IP"_qs;
        // An empty address part is quoted as empty, not read as the any-address.
        QTest::newRow("no address") << u":8080"_qs << QString() << 0 << u"„“ není adresa IP"_qs;
        QTest::newRow("no port") << u"10.0.0.1:"_qs << QString() << 0 << u"„“ není číslo portu"_qs;
        // 65536 is one past the largest quint16 port, and 0 in the last row is refused too, so
        // ports run from 1 to 65535.
        QTest::newRow("port too high") << u"10.0.0.1:65536"_qs << QString() << 0 << u"„65536“ není číslo portu"_qs;
        QTest::newRow("not a number") << u"osmdesát"_qs << QString() << 0 << u"„osmdesát“ není číslo portu"_qs;
        QTest::newRow("zero") << u"0"_qs << QString() << 0 << u"„0“ není číslo portu"_qs;
    }
    void listenOption()
    {
        QFETCH(QString, value);
        QFETCH(QString, address);
        QFETCH(int, port);
        QFETCH(QString, error);
        const web::ListenOption option = web::ParseListenOption(value);
        // Failing rows compare only the message fragment, so the port and address of a refused
        // option are not checked.
        if (!error.isEmpty()) {
            QVERIFY2(option.error.contains(error), qPrintable(option.error));
            return;
        }
        QCOMPARE(option.error, QString());
        QCOMPARE(option.port, quint16(port));
        // For a bare port, the option must carry the any-address and not a null QHostAddress.
        if (address == QLatin1String("any"))
            QCOMPARE(option.address, QHostAddress(QHostAddress::Any));
        else
            QCOMPARE(option.address, QHostAddress(address));
    }

    // The start-up line names the page's address and where it is served.
    void listenNotice()
    {
        // The notice opens with the URL line. For the any-address it then says that every network
        // interface serves the page.
        const QString any = web::ListenNotice(QHostAddress(QHostAddress::Any), u"http://10.0.0.5:8080/"_qs);
        QVERIFY2(any.startsWith(u"Stránka pro diváky: http://10.0.0.5:8080/\n"_qs), qPrintable(any));
        QVERIFY2(any.contains(u"na všech síťových rozhraních"_qs), qPrintable(any));
        const QString one = web::ListenNotice(QHostAddress(u"10.0.0.5"_qs), u"http://10.0.0.5:8080/"_qs);
        QVERIFY2(one.contains(u"jen na adrese 10.0.0.5"_qs), qPrintable(one));
        // The board says it under the address when every interface serves it.
        QCOMPARE(web::ListenPlace(QHostAddress(QHostAddress::Any)), u"na všech síťových rozhraních"_qs);
        // ListenPlace is empty for a single address, so the board adds nothing under the URL then.
        QCOMPARE(web::ListenPlace(QHostAddress(u"10.0.0.5"_qs)), QString());
        QCOMPARE(web::PageAddress(QHostAddress(u"10.0.0.5"_qs), 8080), u"http://10.0.0.5:8080/"_qs);
        // An IPv6 host is put in brackets in the URL so that its colons are not read as the port
        // separator.
        QCOMPARE(web::PageAddress(QHostAddress(u"fd00::1"_qs), 8080), u"http://[fd00::1]:8080/"_qs);
        // For the any-address, the URL is the one that the port-only overload builds for this
        // machine.
        QCOMPARE(web::PageAddress(QHostAddress(QHostAddress::Any), 8080), web::PageAddress(8080));
    }

    // An any-address given with --web is every interface in what is said,
    // as in what is listened on; one address is that address alone.
    void everyInterface_isSaid_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("every");
        QTest::addColumn<QString>("only");
        QTest::newRow("port alone") << u"8080"_qs << true << QString();
        // The IPv4 any-address, the short IPv6 one and the long IPv6 one must each count as every
        // interface, and not as one address.
        QTest::newRow("IPv4 any-address") << u"0.0.0.0:8080"_qs << true << QString();
        QTest::newRow("IPv6 any-address") << u"[::]:8080"_qs << true << QString();
        QTest::newRow("IPv6 any-address written long") << u"[0:0:0:0:0:0:0:0]:8080"_qs << true << QString();
        QTest::newRow("one IPv4 address") << u"10.0.0.5:8080"_qs << false << u"jen na adrese 10.0.0.5"_qs;
        QTest::newRow("IPv4 loopback") << u"127.0.0.1:8080"_qs << false << u"jen na adrese 127.0.0.1"_qs;
        QTest::newRow("one IPv6 address") << u"[fd00::1]:8080"_qs << false << u"jen na adrese fd00::1"_qs;
    }
    void everyInterface_isSaid()
    {
        QFETCH(QString, value);
        QFETCH(bool, every);
        QFETCH(QString, only);
        const web::ListenOption option = web::ParseListenOption(value);
        QCOMPARE(option.error, QString());
        QCOMPARE(option.port, quint16(8080));
        QCOMPARE(web::EveryInterface(option.address), every);
        const QString notice = web::ListenNotice(option.address, u"http://10.0.0.5:8080/"_qs);
        QCOMPARE(web::ListenPlace(option.address), every ? u"na všech síťových rozhraních"_qs : QString());
        if (every) {
            QVERIFY2(notice.contains(u"na všech síťových rozhraních tohoto počítače"_qs), qPrintable(notice));
            QCOMPARE(web::PageAddress(option.address, 8080), web::PageAddress(8080));
        } else {
            QVERIFY2(notice.contains(only), qPrintable(notice));
            // A single-address notice must not also claim every interface.
            QVERIFY2(!notice.contains(u"všech"_qs), qPrintable(notice));
        }
    }

    void address_isAPageOnThisMachine()
    {
        // The regex forbids ':' in the host, so the address built for this machine is an IPv4
        // address or a name, never a bracketed IPv6 one.
        const QString address = web::PageAddress(8080);
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^http://[^/:]+:8080/$)")).match(address).hasMatch(),
                 qPrintable(address));
    }
};

QTEST_GUILESS_MAIN(TestPageAddress)
#include "tst_pageaddress.moc"
