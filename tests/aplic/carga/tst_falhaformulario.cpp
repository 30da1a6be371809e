// The generator form's run of the monthly load of December (carga-formulario: the form on the offscreen
// platform, started as the user starts it) killed (SIGKILL) at ten points of its run, on the same synthetic
// municipality as the headless run's test (InstalacaoCarga.h): after each kill every packet of the load
// folder reads back whole, the MD5 list is absent or matches, the journal lock is unchanged and the form's
// settings are whole; then a second run completes and leaves a complete folder.
#include "InstalacaoCarga.h"

#include <QTest>

namespace
{

class TstFalhaFormulario : public QObject
{
    Q_OBJECT

  private slots:
    void cargaInterrompidaDezVezes() { ::cargaInterrompidaDezVezes(ProgramaCarga::Formulario); }
};

} // namespace

QTEST_GUILESS_MAIN(TstFalhaFormulario)
#include "tst_falhaformulario.moc"
