// Desenhos guardados dos relatórios (RB_RELATORIOS): o desenho vai e volta pelo banco e por arquivo, a
// importação de um arquivo .RTM deixa um só padrão, e sem padrão o relatório fica com o próprio desenho.
#include "AmbienteTelas.h"
#include "CaminhoDB.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "LayoutRelatorio.h"
#include "UdmRelatorios.h"

#include <QFile>
#include <QTest>

namespace
{

const QString FORM = QStringLiteral("TFrmAnexoXVIII");
const QString REL = QStringLiteral("RelAnexoXVIII");

DescricaoRelatorio descricaoPropria()
{
    DescricaoRelatorio d;
    d.titulo = QStringLiteral("ANEXO XVIII");
    d.colunas = {{QStringLiteral("Contratado"), 60, Alinhamento::Esquerda},
                 {QStringLiteral("Valor"), 40, Alinhamento::Direita}};
    return d;
}

// Differs from the report's own design in orientation, column titles and widths, so a layout that
// was not applied is noticed. It keeps two columns, as descricaoPropria has, because a different
// number would leave the report's columns in place. The fractional margins and font size check
// that decimals survive storage.
LayoutRelatorio variante()
{
    LayoutRelatorio l = LayoutRelatorio::daDescricao(descricaoPropria());
    l.orientacao = QPageLayout::Landscape;
    l.margensMm = QMarginsF(6.35, 5, 6.35, 5);
    l.familiaFonte = QStringLiteral("Courier");
    l.pontosFonte = 8.5;
    l.pontosTitulo = 12;
    l.colunas = {{QStringLiteral("Credor"), 70, Alinhamento::Esquerda},
                 {QStringLiteral("Total"), 30, Alinhamento::Centro}};
    return l;
}

// Names in the order listar returns them, with "*" after a default one. The form name is passed in
// lower case so that these checks also cover a lookup that ignores case.
QString listagem(TdmRelatorios &r)
{
    QStringList l;
    for (const LayoutGravado &g : r.listar(FORM.toLower(), REL))
        l << g.nome + (g.padrao ? QStringLiteral("*") : QString());
    return l.join(QLatin1Char(','));
}

} // namespace

class TstUdmRelatorios : public QObject
{
    Q_OBJECT

  private slots:
    // Runs before each test slot, with cleanup after it. The tests compare whole listings, so they
    // count on starting with no stored layouts. Their TdmRelatorios objects are local and are gone
    // before the environment they use is released.
    void init() { QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo)); }
    void cleanup() { m_amb.liberar(); }

    void layoutEmTexto();
    void dataHora();
    void semPadraoFicaODesenhoProprio();
    void layoutVaiEVoltaPeloBancoEPorArquivo();
    void importarDuasVezesDeixaUmPadrao();
    void arquivoQueNaoELayoutNaoEntra();

  private:
    AmbienteTelas m_amb;
};

void TstUdmRelatorios::layoutEmTexto()
{
    const LayoutRelatorio l = variante();
    QCOMPARE(LayoutRelatorio::ler(l.gravar()), std::optional<LayoutRelatorio>(l));
    QVERIFY(!LayoutRelatorio::ler("isto não é um layout"));
    // Well-formed JSON with the expected kind of keys is not enough: the values must make a usable
    // layout too.
    QVERIFY(!LayoutRelatorio::ler(R"({"pagina":"Nada","margens":[1,2,3,4],"colunas":[]})"));
    // Colunas em outro número ficam as do relatório.
    DescricaoRelatorio d = descricaoPropria();
    d.colunas.append({QStringLiteral("Data"), 10, Alinhamento::Centro});
    const QList<ColunaRelatorio> proprias = d.colunas;
    // The layout has two columns and the description now three, so the columns stay while the
    // orientation is still taken over.
    l.aplicar(d);
    QCOMPARE(d.colunas, proprias);
    QCOMPARE(d.orientacao, QPageLayout::Landscape);
}

void TstUdmRelatorios::dataHora()
{
    QCOMPARE(TdmRelatorios::dataHoraGravada(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    // Days since 30/12/1899 with the time as a fraction of the day: 31/01/2017 is day 42766 and
    // 18:00 is 18/24 = 0.75.
    QCOMPARE(TdmRelatorios::dataHoraGravada(QDateTime(QDate(2017, 1, 31), QTime(18, 0))), 42766.75);
    // 10:11:12 is 36672 of 86400 seconds, 0.42444..., which a double can't hold exactly, so
    // reading it back has to round to recover the same moment.
    const QDateTime m(QDate(2017, 3, 9), QTime(10, 11, 12));
    QCOMPARE(TdmRelatorios::dataHoraLida(TdmRelatorios::dataHoraGravada(m)), m);
}

void TstUdmRelatorios::semPadraoFicaODesenhoProprio()
{
    TdmRelatorios r(m_amb.dm());
    DescricaoRelatorio d = descricaoPropria();
    QVERIFY(!r.CarregarLayoutPadrao(FORM, REL, d));
    r.incluir(FORM, REL, QStringLiteral("VARIANTE"), variante());
    QVERIFY(!r.CarregarLayoutPadrao(FORM, REL, d)); // guardada, mas não é a padrão
    // When there is no default, the description must come back unchanged, since the caller goes on
    // to use it.
    QCOMPARE(LayoutRelatorio::daDescricao(d), LayoutRelatorio::daDescricao(descricaoPropria()));
}

void TstUdmRelatorios::layoutVaiEVoltaPeloBancoEPorArquivo()
{
    TdmRelatorios r(m_amb.dm());
    const int codigo = r.incluir(FORM, REL, QStringLiteral("VARIANTE"), variante());
    QVERIFY(codigo > 0);
    const QString arquivo = m_amb.pasta() + QStringLiteral("variante.RTM");
    r.exportar(codigo, arquivo);
    const int copia = r.importar(FORM, REL, QStringLiteral("CÓPIA DA VARIANTE"), arquivo);
    QVERIFY(copia > codigo);
    QCOMPARE(listagem(r), QStringLiteral("CÓPIA DA VARIANTE,VARIANTE"));
    r.definirPadrao(FORM, REL, copia);
    QCOMPARE(listagem(r), QStringLiteral("CÓPIA DA VARIANTE*,VARIANTE"));
    DescricaoRelatorio d = descricaoPropria();
    QVERIFY(r.CarregarLayoutPadrao(FORM, REL, d));
    // This layout went into the database, out to a file, and back in as a second record, so
    // equality covers both forms of storage.
    QCOMPARE(LayoutRelatorio::daDescricao(d), variante());
    // The title belongs to the report and is not replaced by a stored layout.
    QCOMPARE(d.titulo, QStringLiteral("ANEXO XVIII"));
    // Outro relatório do mesmo formulário não vê estas variantes.
    QVERIFY(r.listar(FORM, QStringLiteral("RelOutro")).isEmpty());
    // "Original": nenhuma padrão, o relatório volta ao próprio desenho.
    r.definirPadrao(FORM, REL, 0);
    QCOMPARE(listagem(r), QStringLiteral("CÓPIA DA VARIANTE,VARIANTE"));
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao, r.exportar(9999, arquivo));
    // The failed export must not leave a transaction open on the shared connection.
    QVERIFY(!m_amb.dm().emTransacao());
}

void TstUdmRelatorios::importarDuasVezesDeixaUmPadrao()
{
    TdmRelatorios r(m_amb.dm());
    const QString pasta = SistemaArquivos::caminhoReal(CaminhoDB(QStringLiteral("RTM")));
    QVERIFY(!r.ImportarArquivoLayout(FORM, QStringLiteral("NOVO.RTM"), REL)); // sem arquivo, nada
    // The second pass meets both leftovers of the first: an _IMPORTADO_ file already there under
    // the same name, and a stored layout that is the default. The rename must still succeed and
    // the default must move to the new record.
    for (int vez = 0; vez < 2; ++vez) {
        QFile f(pasta + QStringLiteral("NOVO.RTM"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(variante().gravar());
        // Closed before the import, which reads the file and then renames it.
        f.close();
        QVERIFY(r.ImportarArquivoLayout(FORM, QStringLiteral("NOVO.RTM"), REL));
        QVERIFY(!QFile::exists(pasta + QStringLiteral("NOVO.RTM")));
        QVERIFY(QFile::exists(pasta + QStringLiteral("_IMPORTADO_NOVO.RTM")));
    }
    // Importing adds a record instead of replacing the one of the same name, but the mark passes
    // to a single one.
    QCOMPARE(listagem(r), QStringLiteral("NOVO.RTM,NOVO.RTM*"));
    // Form and component are stored in upper case, whatever case the caller used.
    QCOMPARE(AmbienteTelas::linhas(
                 QStringLiteral("SELECT FORMULARIO, COMPONENTE, TIPO, PASTA FROM RB_RELATORIOS")),
             (QStringList{"TFRMANEXOXVIII|RELANEXOXVIII|1|0", "TFRMANEXOXVIII|RELANEXOXVIII|1|0"}));
}

void TstUdmRelatorios::arquivoQueNaoELayoutNaoEntra()
{
    TdmRelatorios r(m_amb.dm());
    const QString pasta = SistemaArquivos::caminhoReal(CaminhoDB(QStringLiteral("RTM")));
    QFile f(pasta + QStringLiteral("RUIM.RTM"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("TPF0 desenho de outro programa");
    f.close();
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao, r.ImportarArquivoLayout(FORM, QStringLiteral("RUIM.RTM"), REL));
    // A rejected file keeps its name, unlike an imported one, so it can still be found and
    // examined.
    QVERIFY(QFile::exists(pasta + QStringLiteral("RUIM.RTM")));
    QVERIFY(r.listar(FORM, REL).isEmpty());
    // A name made of spaces counts as no name, and the refusal must come without leaving a record
    // behind.
    QVERIFY_THROWS_EXCEPTION(ErroAplicacao, r.incluir(FORM, REL, QStringLiteral("   "), variante()));
    QVERIFY(r.listar(FORM, REL).isEmpty());
}

QTEST_MAIN(TstUdmRelatorios)
#include "tst_udmrelatorios.moc"
