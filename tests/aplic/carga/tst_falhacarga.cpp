// The monthly load of December of the headless run (remessa-lote) killed (SIGKILL) at ten points of its run,
// on a small synthetic municipality installed as the demo installation is (InstalacaoCarga.h): after each
// kill the output folder, its MD5 list and the journal lock are whole, and a second load completes.
#include "InstalacaoCarga.h"

#include <QTest>

namespace
{

class TstFalhaCarga : public QObject
{
    Q_OBJECT

  private slots:
    void cargaInterrompidaDezVezes() { ::cargaInterrompidaDezVezes(ProgramaCarga::SemTelas); }
};

} // namespace

QTEST_GUILESS_MAIN(TstFalhaCarga)
#include "tst_falhacarga.moc"
