#include "MemoriaLiberada.h"

#include <QTest>

#include <cstdlib>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{

class TstMemoriaLiberada : public QObject
{
    Q_OBJECT

  private slots:
    void pedacosSoltosMescladosNaHora()
    {
#if defined(__GLIBC__)
        // The rows of a large table: many small pieces, each beside a piece that stays, so freeing them
        // leaves them in the allocator's fast lists, to be merged at some later request.
        std::vector<void *> soltos, ficam;
        soltos.reserve(100000);
        ficam.reserve(100000);
        for (int i = 0; i < 100000; ++i) {
            soltos.push_back(std::malloc(40));
            ficam.push_back(std::malloc(24));
        }
        for (void *p : soltos)
            std::free(p);
        QVERIFY(mallinfo2().fsmblks > 0);

        assentarMemoriaLiberada();
        const std::size_t aindaSoltos = mallinfo2().fsmblks;
        for (void *p : ficam)
            std::free(p);
        QCOMPARE(aindaSoltos, std::size_t(0));

        // With nothing freed since, it is a quick no-op.
        assentarMemoriaLiberada();
        QCOMPARE(mallinfo2().fsmblks, std::size_t(0));
#else
        QSKIP("Só o alocador da glibc deixa pedaços para mesclar depois.");
#endif
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstMemoriaLiberada)
#include "tst_memorialiberada.moc"
