#include "ConstrutorPE.h"
#include "VersaoArquivoPE.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

class TstVersaoArquivoPE : public QObject
{
    Q_OBJECT

  private slots:
    void versao_data()
    {
        QTest::addColumn<bool>("pe32Mais");
        QTest::newRow("32 bits") << false;
        QTest::newRow("64 bits") << true;
    }
    void versao()
    {
        QFETCH(bool, pe32Mais);
        OpcoesPE o;
        // Four different numbers, so that swapped fields show up; 1019 (0x03FB) also needs both
        // bytes of its 16-bit word.
        o.versao = {8, 21, 16, 1019};
        o.pe32Mais = pe32Mais;
        const auto v = lerVersaoArquivoPE(QByteArrayView(construirPE(o)));
        QVERIFY(v);
        QCOMPARE(v->maior, 8);
        QCOMPARE(v->menor, 21);
        QCOMPARE(v->release, 16);
        QCOMPARE(v->build, 1019);
    }

    void semVersao_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        OpcoesPE icone;
        icone.tipoRecurso = 3;
        QTest::newRow("só outro recurso") << construirPE(icone);
        OpcoesPE semRecursos;
        semRecursos.comDiretorioRecursos = false;
        QTest::newRow("sem recursos") << construirPE(semRecursos);
        QTest::newRow("vazio") << QByteArray();
        // It starts with the DOS signature but ends before offset 0x3C, where the position of the
        // PE header would be.
        QTest::newRow("texto") << QByteArray("MZ isto não é um executável");
        QByteArray pe = construirPE();
        pe[0x40] = 'X';
        QTest::newRow("assinatura PE errada") << pe;
        pe = construirPE();
        // The signature starts at 512 + 88 + 40 = 640. Four bytes replace four, so everything
        // behind them keeps its place.
        pe.replace(0x200 + 0x58 + 40, 4, QByteArray(4, '\0'));
        QTest::newRow("sem assinatura 0xFEEF04BD") << pe;
        pe = construirPE();
        pe.replace(0x3C, 4, QByteArray(4, '\xFF'));
        QTest::newRow("cabeçalho PE fora do arquivo") << pe;
    }
    void semVersao()
    {
        QFETCH(QByteArray, conteudo);
        QVERIFY(!lerVersaoArquivoPE(QByteArrayView(conteudo)));
    }

    // Every cut of a valid file loses part of the version block: none may be read past its end.
    void truncado()
    {
        const QByteArray pe = construirPE();
        QVERIFY(lerVersaoArquivoPE(QByteArrayView(pe)));
        for (qsizetype n = 0; n < pe.size(); ++n)
            QVERIFY2(!lerVersaoArquivoPE(QByteArrayView(pe.left(n))), qPrintable(QString::number(n)));
    }

    // One damaged byte anywhere: the reader gives nothing or the version the bytes still hold (the
    // undamaged one, or the damaged number when the byte is one of the version's own), never another one
    // and never a read past the end. Random data behind a DOS signature gives nothing.
    void danificado()
    {
        const QByteArray pe = construirPE();
        const qsizetype numeros = 0x200 + 0x58 + 40 + 8; // FileVersionMS and FileVersionLS
        const auto lida = [](const QByteArray &b, qsizetype pos) {
            // The quint8 casts come before the shift because char may be signed: 0xFF would widen
            // to -1 and set all the bits of the result.
            return quint16(quint8(b[pos]) | quint8(b[pos + 1]) << 8);
        };
        for (qsizetype i = 0; i < pe.size(); ++i) {
            for (const char c : {'\xFF', '\x80', '\0'}) {
                QByteArray copia = pe;
                copia[i] = c;
                const auto v = lerVersaoArquivoPE(QByteArrayView(copia));
                const QString onde = QStringLiteral("byte %1 = %2").arg(i).arg(int(quint8(c)));
                // Bytes 648 to 655 hold the numbers, and any value there is a valid version, so a
                // result is required. Words are little-endian with the high half last: major at
                // +2, minor at +0, release at +6, build at +4. Build 192 (0xC0) with its low byte
                // set to 0xFF must read as 255.
                if (i >= numeros && i < numeros + 8) {
                    QVERIFY2(v, qPrintable(onde));
                    QCOMPARE(v->maior, lida(copia, numeros + 2));
                    QCOMPARE(v->menor, lida(copia, numeros));
                    QCOMPARE(v->release, lida(copia, numeros + 6));
                    QCOMPARE(v->build, lida(copia, numeros + 4));
                } else if (v) {
                    QVERIFY2(v->maior == 8 && v->menor == 0 && v->release == 0 && v->build == 192,
                             qPrintable(onde));
                }
            }
        }
        QRandomGenerator gerador(1234);
        for (int i = 0; i < 200; ++i) {
            // The size runs from 2 to 4095; two bytes is the least that can take the signature
            // written below.
            QByteArray lixo(int(gerador.bounded(2, 4096)), '\0');
            // Fills whole 32-bit words, leaving up to three zero bytes at the end. The signature
            // is written afterwards, or this would overwrite it.
            gerador.fillRange(reinterpret_cast<quint32 *>(lixo.data()), lixo.size() / 4);
            lixo[0] = 'M';
            lixo[1] = 'Z';
            QVERIFY2(!lerVersaoArquivoPE(QByteArrayView(lixo)), qPrintable(QString::number(i)));
        }
    }

    void arquivo()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile f(dir.filePath("PROG.EXE"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(construirPE());
        // Closing flushes the buffered bytes, so the reader opens a complete file.
        f.close();
        const auto v = lerVersaoArquivoPE(f.fileName());
        QVERIFY(v);
        QCOMPARE(v->build, 192);
        QVERIFY(!lerVersaoArquivoPE(dir.filePath("NAOEXISTE.EXE")));
        QVERIFY(!lerVersaoArquivoPE(dir.path()));
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstVersaoArquivoPE)
#include "tst_versaoarquivope.moc"
