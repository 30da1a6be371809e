// Every item of the manual-entry menu on the demonstration installation: the template database (the demo's
// rows) and the sample reference tables of db/referencia, laid out as db/instalar_demo.sh lays them out.
// Each enabled item opens from the menu; each register includes a minimal valid row, saves it, changes it
// and deletes it, leaving its table as it was; each look-up it offers finds rows. The forms of their own
// (budget-unit laws, active debt, revenue-system imports, PPA execution, write-off types, NF-e key) do
// what they are for on the demo's rows. The items that only show a message show it.
#include "AmbienteTelas.h"
#include "ApoioCadastro.h"
#include "CadeiaDados.h"
#include "CaminhoDB.h"
#include "DialogoSelecao.h"
#include "ListaContas.h"
#include "FormCadastro.h"
#include "GradeDados.h"
#include "ItensListaManual.h"
#include "ModeloTabela.h"
#include "PastasTeste.h"
#include "UImportarORV.h"
#include "UInscDivida.h"
#include "UListaManual.h"
#include "UPPAExecucao.h"
#include "UParamDocumento.h"
#include "URelacionarBaixa.h"
#include "UUnidOrc.h"
#include "UValidaChaveNFe.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace TstMenuDemoApoio
{

// The rows of a register's table as another user reads them, each row's columns joined.
QStringList linhasDaTabela(const QString &tabela)
{
    QStringList r = AmbienteTelas::linhas(QStringLiteral("SELECT * FROM ") + tabela);
    // The SELECT has no ORDER BY, so the server may return the same rows in another order. Sorting
    // lets two readings be compared with == as sets of rows that keep their duplicates.
    r.sort();
    return r;
}

// A text with "{SELECT ...}" parts replaced by the first value of each statement (the keys the database
// gave the demo's rows).
QString resolver(QString texto)
{
    // The search starts from the beginning after each replacement, so a text with several
    // statements is resolved from left to right. A value that itself held a "{...}" part would be
    // run too.
    for (qsizetype i = texto.indexOf(u'{'); i >= 0; i = texto.indexOf(u'{')) {
        const qsizetype fim = texto.indexOf(u'}', i);
        // An opening brace without its closing one ends the loop, and the rest of the text stays
        // as written.
        if (fim < 0)
            break;
        // For "LEI={SELECT 1};X=2", i is 4 and fim is 13: mid(5, 8) is the statement without its
        // braces, and replace(4, 10) below takes both braces out with it.
        const QVariant v = AmbienteTelas::outro(texto.mid(i + 1, fim - i - 1));
        texto.replace(i, fim - i + 1, v.toString());
    }
    return texto;
}

// Types "COLUNA=valor;..." into the register as the user would: a list takes the item of that text, or of
// that index when the value is "#n"; an edit and a memo get the text typed. A name that is not a column of
// the description is a control of the form by its object name. Returns what could not be typed.
QString preencherCampos(TFrmCadastro &f, const QString &campos)
{
    QStringList falhas;
    // The statements are resolved before the split, so a ";" inside one does not cut it in two. A
    // ";" in a final value would, so no value may hold one. Commas are fine, as in "RUA A, 10".
    for (const QString &par : resolver(campos).split(u';', Qt::SkipEmptyParts)) {
        // The name ends at the first "=", and the value is everything after it, further "=" signs
        // included.
        const QString coluna = par.section(u'=', 0, 0);
        const QString valor = par.section(u'=', 1);
        // The description's column comes first. The object name is the second choice, for controls
        // such as ComboCodigoTCE in items 15.01 and 15.02.
        QWidget *w = f.controle(coluna);
        if (!w)
            w = f.findChild<QWidget *>(coluna);
        // "#outro" steps to the next item and wraps round: with 3 items and the last one current,
        // (2 + 1) % 3 gives 0. std::max keeps the division from being by zero on an empty list,
        // where index 0 is then reported as missing. With a single item it lands on the same one,
        // so nothing changes. A value without "#" must match an item's text, or findText() gives
        // -1.
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            // "#outro": an item other than the current one.
            const int i = valor == u"#outro"          ? (c->currentIndex() + 1) % std::max(1, int(c->count()))
                          : valor.startsWith(u'#') ? valor.mid(1).toInt()
                                                     : c->findText(valor);
            // A miss is noted and the loop goes on, so one run reports every field that could not
            // be filled and not just the first.
            if (i < 0 || i >= c->count())
                falhas << QStringLiteral("%1: item %2 não está na lista (%3 itens)").arg(coluna, valor).arg(c->count());
            c->setCurrentIndex(i);
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
            digitar(m, valor);
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // A closed field is reported here, since its text would otherwise be missing from the
            // saved row without a word about the cause.
            if (!e->isEnabled() || e->isReadOnly())
                falhas << QStringLiteral("%1: campo fechado").arg(coluna);
            digitar(e, valor);
        } else {
            falhas << QStringLiteral("%1: sem controle").arg(coluna);
        }
    }
    // An empty result means that every pair found its control and could be typed. The callers test
    // for just that.
    return falhas.join(QStringLiteral("; "));
}

// The view row of the register's table that is not among the rows given (joined columns); -1 when none.
// Where the database gives the key (CODIGO), the row of the highest key: a form may rewrite other rows'
// columns on the way (a description kept beside a code), so their text is no sure sign.
int linhaNova(const TabelaMemoria &t, const QSet<QString> &antes, bool codigoDoBanco)
{
    // Needs a database that hands out growing keys: with keys 4, 9 and 7 in view order the result
    // is row 1. An empty table gives -1. A table without a CODIGO column falls through to the
    // comparison of texts, whatever the caller asked for.
    if (codigoDoBanco && t.temCampo(QStringLiteral("CODIGO"))) {
        int r = -1;
        for (int i = 0; i < t.quantidade(); ++i)
            if (r < 0 || t.inteiro(i, QStringLiteral("CODIGO")) > t.inteiro(r, QStringLiteral("CODIGO")))
                r = i;
        return r;
    }
    for (int i = 0; i < t.quantidade(); ++i) {
        QStringList c;
        for (int j = 0; j < t.quantidadeCampos(); ++j)
            c << t.texto(i, j);
        // The row must be joined as linhasDaCadeia joined it, with the same columns, order and "|"
        // separator. If one of the two changes alone, every row looks new and the first one is
        // returned.
        if (!antes.contains(c.join(u'|')))
            return i;
    }
    return -1;
}

// Takes the snapshot that linhaNova later compares with: the text of every column of a row, joined
// as in "1|812|2016". Being a set, it keeps one entry for identical rows, so a new row equal to an
// old one in all its shown columns would not be found by its text.
QSet<QString> linhasDaCadeia(const TabelaMemoria &t)
{
    QSet<QString> r;
    for (int i = 0; i < t.quantidade(); ++i) {
        QStringList c;
        for (int j = 0; j < t.quantidadeCampos(); ++j)
            c << t.texto(i, j);
        r.insert(c.join(u'|'));
    }
    return r;
}

// Opens a look-up through acao and reports how many rows its pick list offered (-1: no list opened); the
// list is left with Cancelar.
int linhasDaPesquisa(const std::function<void()> &acao)
{
    // Keeps -1 apart from 0: the first means that no list came up, the second that one came up
    // empty. Callers that need rows test for a value above zero.
    int linhas = -1;
    // The hook is set before acao runs, because the list has to be read and closed while acao is
    // still in progress. The count is taken before reject(), and linhas is read as soon as acao
    // returns.
    AmbienteTelas::quandoAbrir<DialogoSelecao>([&linhas](DialogoSelecao *d) {
        linhas = d->tabela().quantidade();
        d->reject();
    });
    acao();
    return linhas;
}

} // namespace TstMenuDemoApoio

namespace
{

using namespace TstMenuDemoApoio;

// The tests open their form from the menu, mostly through abrirItem, and work on it inside the
// hook that runs while the form is open. QVERIFY cannot be used there, since it returns void from
// a function that must return a text. So the helpers and lambdas return a description of the
// failure, empty when all went well, and the test function checks it after the menu has returned.
// init() and cleanup() run around each data row, so no row depends on what another one left in the
// database.
class TstMenuDemo : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;
    // Path of the PDF that init() makes in the current environment's folder. exercitarCadastro
    // hands it to the register in place of a file the user would choose.
    QString m_pdf;

    // The sample reference tables where the demonstration installation puts them: the court's tables in
    // TOLVEX/MT, the auxiliary TCEPR_* tables in TOLVEX.
    bool criarReferenciaDemo()
    {
        // This comes first because the files below are copied into the reference folder, which
        // pastaReferencia() names.
        if (!m_amb.criarReferencia())
            return false;
        // The path goes through caminhoReal before the disk is touched. mkpath makes the missing
        // parent folders too and succeeds when the folder is already there.
        const QString auxiliares = SistemaArquivos::caminhoReal(CaminhoDB(QStringLiteral("TD")));
        QDir().mkpath(auxiliares);
        const QDir origem(aplicFonte("/db/referencia"));
        for (const QString &a : origem.entryList(QDir::Files)) {
            if (a.startsWith(QLatin1String("README")))
                continue;
            // The prefix of the file name alone decides the folder, so a new auxiliary table must
            // start with TCEPR_ or it ends up among the court's tables.
            const QString destino = SistemaArquivos::juntar(
                a.startsWith(QLatin1String("TCEPR_")) ? auxiliares : m_amb.pastaReferencia(), a);
            // QFile::copy does not overwrite: a file of that name already in the destination makes
            // it return false, and init() then fails before the test starts.
            if (!QFile::copy(origem.filePath(a), destino))
                return false;
        }
        return true;
    }

    // Opens the menu item and runs acao on the form it shows (or reports that none opened).
    template <typename T> QString abrirItem(const QString &codigo, std::function<QString(T &)> acao)
    {
        TFrmListaManual menu(formsManuais());
        menu.show();
        QTreeWidgetItem *item = menu.item(codigo);
        // The item is checked first, so a wrong code or a disabled item gets its own message and
        // is not mistaken for a form that failed to open.
        if (!item || item->isDisabled())
            return QStringLiteral("item %1 ausente ou desabilitado").arg(codigo);
        // The result starts as a failure and is replaced only when a form of type T runs acao. If
        // nothing opens, or another dialog does, this text is what the test reports.
        QString falha = QStringLiteral("o item %1 não abriu a tela esperada").arg(codigo);
        // The hook waits for any QDialog and not for a T, so that an unexpected form is caught and
        // closed as well.
        AmbienteTelas::quandoAbrir<QDialog>([&](QDialog *d) {
            if (auto *f = qobject_cast<T *>(d))
                falha = acao(*f);
            // Runs whatever the cast gave, so a form that is not a T is closed too and control can
            // come back from the double click below.
            d->done(QDialog::Rejected);
        });
        menu.ListaManual->setCurrentItem(item);
        menu.ListaManualDblClick();
        // The menu must have freed the form by the time the double click returns. The text is
        // appended, so a form left behind fails the test even when acao found nothing wrong.
        if (!menu.findChildren<QDialog *>().isEmpty())
            falha += QStringLiteral(" (tela não liberada)");
        return falha;
    }

    // Include, change and delete on a register of the framework: the table ends as it began.
    QString exercitarCadastro(TFrmCadastro &f, const QString &campos, const QString &alteracao)
    {
        const DescricaoCadastro &d = f.descricao();
        // The table the register writes to is read apart from the register's own rows: the grid
        // tells which row to act on, the table tells what was really saved.
        const QString tabela = f.cadeia().descricao().tabelaAtualizacao;
        const QStringList inicio = linhasDaTabela(tabela);
        // Reading the messages also empties the list. The call is made for that effect, here and
        // before each save, so that a later failure text quotes the messages of its own step.
        m_amb.mensagens();
        // A register without a visible Incluir gets the short course: campos is not used, the
        // first row is changed in place of a new one, and nothing is deleted. Items 15.01 and
        // 15.02 have no campos for this reason.
        const bool inclui = f.BtnIncluir->isVisible();
        // Must be taken before the inclusion, since linhaNova finds the new row as the one that is
        // not in it.
        QSet<QString> antes = linhasDaCadeia(f.cadeia().tabela());

        // The lists filled from the reference tables offer items.
        for (const CampoCadastro &c : d.campos)
            if (auto *lista = qobject_cast<QComboBox *>(f.controle(c.campo)); lista && lista->count() == 0)
                return QStringLiteral("a lista de %1 está vazia").arg(c.campo);
        if (inclui) {
            f.BtnIncluir->click();
            // A register can refuse to start, for instance with a message, and typing into closed
            // fields would then hide the cause.
            if (!f.editando())
                return QStringLiteral("Incluir não abriu a edição: %1").arg(m_amb.mensagens().join(u'/'));
            if (const QString e = preencherCampos(f, campos); !e.isEmpty())
                return QStringLiteral("inclusão: ") + e;
            // The document's PDF, through the register's own attach button.
            f.escolherArquivo = [this] { return m_pdf; };
            // Registers without this button, or with it disabled, skip the step. escolherArquivo
            // is replaced beforehand, so the click gets the path of m_pdf without a file dialog.
            if (auto *b = f.findChild<QPushButton *>(QStringLiteral("BtnArq")); b && b->isEnabled())
                b->click();
        }
        // Every look-up of the register finds rows (typed codes in place, for those that depend on them).
        for (const PesquisaCadastro &p : d.pesquisas) {
            // In a register that includes, the look-ups run with the new row still being edited,
            // before it is saved.
            const int n = linhasDaPesquisa([&] { f.pesquisar(p.campo); });
            if (n <= 0)
                return QStringLiteral("a pesquisa de %1 (%2) não achou nada (%3)").arg(p.campo, p.titulo).arg(n);
        }
        if (inclui) {
            m_amb.mensagens();
            f.BtnConfirma->click();
            const QStringList msgs = m_amb.mensagens();
            // A register that is still editing after Confirma has refused the row, and its
            // messages usually tell which field was at fault.
            if (f.editando())
                return QStringLiteral("a inclusão não gravou: %1").arg(msgs.join(u'/'));
            // Leaving the edit state is not enough: the table must hold exactly one row more, as
            // read from outside the form.
            if (linhasDaTabela(tabela).size() != inicio.size() + 1)
                return QStringLiteral("a inclusão não acrescentou uma linha: %1").arg(msgs.join(u'/'));
        }

        // Change the new row (or, where nothing is included, the first one).
        const bool codigoDoBanco = d.chave == PoliticaChave::CodigoDoBanco;
        // The sorting of the grid decides where the new row appears, so it is looked up and not
        // assumed to be the last one.
        const int linha = inclui ? linhaNova(f.cadeia().tabela(), antes, codigoDoBanco) : 0;
        if (linha < 0)
            return QStringLiteral("a linha incluída não aparece na grade");
        f.DBGrid1->irParaLinha(linha);
        // Alterar and Excluir act on the chain's current row. If the grid did not move it, the
        // test would change one of the demo's rows in place of its own.
        if (f.cadeia().tabela().atual() != linha)
            return QStringLiteral("a grade não foi para a linha %1 (%2)").arg(linha).arg(f.cadeia().tabela().atual());
        // The snapshot is taken again with the new row in it, so that after the change the only
        // row missing from it is the changed one. The table's reading beside it serves the same
        // purpose for the comparison after the save.
        antes = linhasDaCadeia(f.cadeia().tabela());
        const QStringList incluido = linhasDaTabela(tabela);
        f.BtnAlterar->click();
        if (!f.editando())
            return QStringLiteral("Alterar não abriu a edição: %1").arg(m_amb.mensagens().join(u'/'));
        if (const QString e = preencherCampos(f, alteracao); !e.isEmpty())
            return QStringLiteral("alteração: ") + e;
        m_amb.mensagens();
        f.BtnConfirma->click();
        const QStringList msgs = m_amb.mensagens();
        if (f.editando())
            return QStringLiteral("a alteração não gravou: %1").arg(msgs.join(u'/'));
        const QStringList alterado = linhasDaTabela(tabela);
        // The value in alteracao must therefore differ from the one included: "VALOR=1500" after
        // "VALOR=1000" shows, while repeating 1000 would be reported here.
        if (alterado == incluido)
            return QStringLiteral("a alteração não mudou a tabela: %1").arg(msgs.join(u'/'));
        // A change that adds a row, or loses one, also makes the table differ, so the number of
        // rows is checked apart.
        if (alterado.size() != incluido.size())
            return QStringLiteral("a alteração mudou o número de linhas");
        // From here on the row is deleted, which must not happen to a row of the demo. The change
        // made to it stays in the table until the environment is prepared again for the next data
        // row.
        if (!inclui)
            return {};

        // The change may have moved the row in the grid, so its position is looked up again before
        // the deletion.
        const int mudada = linhaNova(f.cadeia().tabela(), antes, codigoDoBanco);
        if (mudada < 0)
            return QStringLiteral("a linha alterada não aparece na grade");
        f.DBGrid1->irParaLinha(mudada);
        // The answer has to be in place before the click, because the question is asked and
        // answered inside it.
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        const QStringList msgsExcluir = m_amb.mensagens();
        // The whole content is compared, not the number of rows, so deleting the wrong row or
        // leaving a side effect on another one shows up too.
        if (const QStringList fim = linhasDaTabela(tabela); fim != inicio)
            return QStringLiteral("a exclusão não deixou a tabela como estava: %1 [%2] [%3]")
                .arg(msgsExcluir.join(u'/'), fim.join(u','), inicio.join(u','));
        return {};
    }

  private slots:
    void initTestCase()
    {
        // Done once for the whole program, before the first init() prepares a database.
        prepararTravasFirebird();
    }
    void init()
    {
        // A failure here keeps the test function from running, and motivo tells what the
        // environment lacked.
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY(criarReferenciaDemo());
        // Made after preparar(), since pasta() is the folder of the environment just prepared, and
        // again for each row.
        m_pdf = criarPdf(m_amb.pasta() + QStringLiteral("documento.pdf"));
    }
    void cleanup() { m_amb.liberar(); }

    // The menu's tree: every item that names a form is enabled.
    void todosHabilitados()
    {
        // The list of items itself drives the loop, so an item added with a form that
        // formsManuais() does not provide fails here even if nobody writes a data row for it. The
        // pointer is tested before isDisabled() because item() gives null for an unknown code.
        TFrmListaManual menu(formsManuais());
        for (const ItemListaManual &i : itensListaManual())
            if (i.acao == ItemListaManual::Acao::Formulario)
                QVERIFY2(menu.item(i.codigo) && !menu.item(i.codigo)->isDisabled(), qPrintable(i.codigo));
    }

    // campos is typed from left to right in the order written, and alteracao is typed afterwards
    // over the saved row, so it names just the columns that change. Dates are typed as day, month
    // and year without separators: 28022017 is 28 February 2017. "#n" counts from 0, so "MES=#1"
    // takes the second item of the list.
    void cadastro_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("alteracao");
        // clang-format off
        QTest::newRow("01.00 lei")           << "01.00" << "EMPRESA=1;LEI_NUMERO=950;LEI_ANO=2017;ESFERA=#2;NATUREZA=#2;DATAAPROVACAO=10022017;LEI_ALTERA=#1;LEI_DATAPUBLICACAO=11022017;LEI_VEICCOMUNICACAO=MURAL;DATACADASTRO=10022017" << "LEI_VEICCOMUNICACAO=DIÁRIO OFICIAL";
        QTest::newRow("02.03 estimativa")    << "02.03" << "ENTIDADE=1;DATA=01022017;TIPO=#0;DECLARACAO=#0;ATO=CRIAÇÃO DE CARGOS" << "ATO=AMPLIAÇÃO DE CARGOS";
        QTest::newRow("03.00 banco")         << "03.00" << "MESANO=022017;CODIGO_BANCO=237;LEI_NUMERO=812;ANOLEI=2016;EMPRESA=1" << "CODIGO_BANCO=341";
        QTest::newRow("05.01 conselho")      << "05.01" << "EMPRESA=1;TIPO_CONSELHO=3;NATUREZA=#0;DATAINICIO=01022017;LEI_NUMERO=812;ANOLEI=2016" << "NATUREZA=#1";
        // The CPF is typed with its punctuation, unlike the dates, and its check digits are
        // consistent, so it can stand in a minimal valid row.
        QTest::newRow("05.02 membro")        << "05.02" << "EMPRESA=1;COD_CONSELHO=1;NUMDOCUMENTO=15;CPF=123.456.789-09;NOME=ANA LÚCIA;TIPO_MEMBRO=#0;DATAVIGENCIA=01022017;REPRESENTATIVIDADE=USUÁRIOS;TIPODOCUMENTO=#0;DATADOCUMENTO=01022017;SERVIDOR=#0" << "NOME=ANA LÚCIA PRADO";
        QTest::newRow("05.03 reunião")       << "05.03" << "EMPRESA=1;COD_CONSELHO=1;DATAREUNIAO=10022017;TIPOREUNIAO=#0" << "TIPOREUNIAO=#1";
        QTest::newRow("06.01 benefício")     << "06.01" << "EMPRESA=1;TIPOBENEFICIO=#2;LEI_NUMERO=812;ANOLEI=2016" << "TIPOBENEFICIO=#3";
        QTest::newRow("06.02 contribuição")  << "06.02" << "EMPRESA=1;TIPOCONTRIBUICAO=#2;LEI_NUMERO=812;ANOLEI=2016;ALIQUOTA=11" << "ALIQUOTA=14";
        QTest::newRow("06.03 despesa")       << "06.03" << "EMPRESA=1;TIPODESPESA=#0;MES=#1;VALOR=1000" << "VALOR=1500";
        QTest::newRow("06.04 folha")         << "06.04" << "EMPRESA=1;TIPOENTIDADE=#0;TIPORFOLHA=#0;MES=#1;UGCODIGO=1111111;VALOR=1000" << "VALOR=2000";
        QTest::newRow("06.05 recurso")       << "06.05" << "EMPRESA=1;TIPOENTIDADE=#0;TIPORECURSO=#0;MES=#1;DATA=10022017;VALOR=1000;UGCODIGO=1111111" << "VALOR=2000";
        QTest::newRow("10.01 sci")           << "10.01" << "EMPRESA=1;MES=02;ANO=2017;IMPLANTADO=#0;ORGAO=#0;LEI=812;DTLEI=30112016" << "IMPLANTADO=#1";
        QTest::newRow("10.02 normas")        << "10.02" << "EMPRESA=1;DATA_CADASTRO=01022017;SADM=3;ASSUNTO=IN CONTÁBIL" << "ASSUNTO=IN CONTÁBIL 2";
        QTest::newRow("10.03 plano")         << "10.03" << "EMPRESA=1;SADM=3;MES=02;ANO=2017;PERC=10,5" << "PERC=20";
        QTest::newRow("11.01 responsável")   << "11.01" << "PESS_MATRICULA=3003;NOME=PEDRO ALVES;RG=123456789SSPMT;CASADO=#1;NOMEPAI=JOSÉ ALVES;NOMEMAE=MARIA ALVES;ENDERECO=RUA A, 10;BAIRRO=CENTRO;CEP=78000000;FONE=6530000003;CELULAR=6599990003;EMAIL=pedro@vila.mt.gov.br;CPF=123.456.789-09;TIPO=#0" << "NOME=PEDRO ALVES LIMA";
        QTest::newRow("11.02 remuneração")   << "11.02" << "EMPRESA=1;TIPO=01;MES=02;ANO=2017;LEI=812;DTLEI=30112016;DTVIG=01022017;VALOR=15000" << "VALOR=16000";
        QTest::newRow("11.03 período")       << "11.03" << "PESS_MATRICULA=1001;TIPO_RESP=01;TIPO_ATIV=#0;DATA_REF=01022017;ORG_CODIGO=02;ORDENADOR=#0" << "ORDENADOR=#1";
        QTest::newRow("11.05 saldo dívida")  << "11.05" << "CODATIV=1;DATASALDO=28022017;ORIGEM_DIVIDA=BANCO;VALOR=100" << "VALOR=200";
        QTest::newRow("12.01 dívida")        << "12.01" << "TIPO=01;EMPRESA=1;LEI=812;DTLEI=30112016;NUMDOCUMENTO=CT-9;TIPOMOEDA=1;VALORAUTORIZADO=1000;VALORCONTRATADO=900;QTDPARCELA=10;VALORPARCELA=90;DTPRIMEIRAPARCELA=28022017;BANCO=001;CONTRATOTITULO=#2;DATAINSC=01022017" << "NUMDOCUMENTO=CT-10";
        QTest::newRow("12.02 saldo")         << "12.02" << "CODDIVIDA=2;DATAREF=28022017;VALOR=1000;QTDPARCELA=5" << "VALOR=900";
        QTest::newRow("13.00 riscos")        << "13.00" << "LEI=880;TIPO=#0;VALOR=1000;PASSIVO=DEMANDAS JUDICIAIS;PROVIDENCIA=RESERVA" << "VALOR=2000";
        // Nothing is included here. "#outro" is used because the item already chosen in the demo's
        // row is not fixed by the test, and an index that happened to be the current one would
        // change nothing.
        QTest::newRow("15.01 licitação")     << "15.01" << "" << "ComboCodigoTCE=#outro";
        QTest::newRow("15.02 contrato")      << "15.02" << "" << "ComboCodigoTCE=#outro";
        QTest::newRow("15.03 documentos")    << "15.03" << "DD_NUMERO=00000000009/2017;DD_EXERCICIO=2017;MES=02;DD_NOMEARQPDF=DD_201702_00009.pdf;TIPO=CARGA MENSAL;TDD_CODIGO=#0;DD_MESCOMPETENCIA=2;LCPUBL_CODIGO=#0" << "DD_MESCOMPETENCIA=3";
        QTest::newRow("18.01 investimento")  << "18.01" << "ENTIDADE=1;MES=03;NUM_INVEST=00010/2017;TIPO=1;CODIF_FUNDO=300;CODIF_FINAN=300;POSSUITAXAINGRESSO=#2;POSSUITAXASAIDA=#2;POSSUITAXAPERFORMANCE=#2;TIPOTAXAADM=#0;TAXAADM=1;ATIVOEXTERIOR=#1;INVESTIDORESQUALIFICADOS=#1;POSSUIPRAZOCARENCIA=#1;POSSUIPRAZOCOTIZACAO=#1" << "TAXAADM=2";
        // The parent's key is given by the database, so it is read when the row is typed: if the
        // smallest CODIGO is 7, the field gets "7". The demo needs at least one investment for
        // this, as it needs a title for 19.02 to 19.04 and an amortization plan for 18.14.
        QTest::newRow("18.02 documento")     << "18.02" << "CODIGOINVEST={SELECT MIN(CODIGO) FROM TCEMT_INVEST};TIPODOC=#0;DATADOC=01022017;NUMDOC=5" << "DATADOC=02022017";
        QTest::newRow("18.03 movimentação")  << "18.03" << "CODIGOINVEST={SELECT MIN(CODIGO) FROM TCEMT_INVEST};TIPOOPERACAO=#0;DATAMOV=01022017;NUMAUTORIZACAO=00001/2017;QTDEQUOTA=10;VALORQUOTA=1;VALORTOTAL=10;VALORPATRIM=10" << "VALORTOTAL=20";
        QTest::newRow("18.04 política")      << "18.04" << "ENTIDADE=1;MES=02;ANO=2017;NUMDOC=3;TIPODOC=#0;DATADOC=01022017" << "DATADOC=02022017";
        QTest::newRow("18.05 avaliação")     << "18.05" << "ENTIDADE=1;MES=02;ANO=2017;NUMDOC=3;TIPOPER=#0;PERREF=#0" << "PERREF=#1";
        QTest::newRow("18.06 gestor")        << "18.06" << "ENTIDADE=1;PESS_MATRICULA=1001;MES=02;ANO=2017;POSSUICERT=#1" << "MES=03";
        QTest::newRow("18.07 reservas")      << "18.07" << "ENTIDADE=1;MES=02;ANO=2017;NUMATA=00000000001/2017;ANORESERVA=2017;VALORRESERVA=1000;NUMDOC=4" << "VALORRESERVA=2000";
        QTest::newRow("18.08 adm")           << "18.08" << "EMPRESA=5;BASE_CALCULO=1;VALOR=100" << "VALOR=200";
        QTest::newRow("18.09 rentabilidade") << "18.09" << "EMPRESA=5;PERCMETA=6;PERCMETALIQ=5;PERCRENTAB=7" << "PERCRENTAB=8";
        QTest::newRow("18.10 devido")        << "18.10" << "EMPRESA=5;MES=02;TIPO_CONTRIBUICAO=#0;VALOR=100" << "VALOR=200";
        QTest::newRow("18.11 pago")          << "18.11" << "EMPRESA=5;MES=02;TIPO_CONTRIBUICAO=#0;VALORPRINCIPAL=100;VALORJUROS=0;VALORMULTA=0;MESPAGTO=2" << "VALORPRINCIPAL=200";
        QTest::newRow("18.12 atuarial")      << "18.12" << "EMPRESA=5;EXERCICIO=2017;VALOREXERCICIO=100;VALOREXERCICIOANT_01=90;VALOREXERCICIOANT_02=80" << "VALOREXERCICIO=110";
        QTest::newRow("18.13 amortização")   << "18.13" << "EMPRESA=5;LEI=00812/2017;DTLEI=30112017;FORMA=#0" << "FORMA=#1";
        QTest::newRow("18.14 detalhe")       << "18.14" << "LEI={SELECT FIRST 1 LEI FROM TCEMT_RPPS_PLANO_AMORT};EXERCICIO=2030;ALIQUOTA=1;APORTE=0" << "ALIQUOTA=2";
        QTest::newRow("19.01 título")        << "19.01" << "ENTIDADE=1;MES=02;ANO=2017;NUMTITULO=00010/2017;TIPOTITULO=#0;DATAEMISSAO=01022017;DATAVCTO=01022027;DATANEG=01022017;CODIF=300;QTDCOMPRA=1;PRECOCOMPRA=1000;PRECOREFERENCIA=1000;PRECOATUAL=1000;TAXAJURO=6;TAXAJUROOPE=6;TIPOOPE=#0" << "QTDCOMPRA=2";
        QTest::newRow("19.02 custodiante")   << "19.02" << "MES=02;ANO=2017;NUMDOC=3;CODIGOTITULO={SELECT MIN(CODIGO) FROM TCEMT_RPPS_TITULO};DATAINICIO=01022017;CODIF=300" << "DATAINICIO=02022017";
        QTest::newRow("19.03 documento")     << "19.03" << "MES=02;ANO=2017;NUMDOC=3;CODIGOTITULO={SELECT MIN(CODIGO) FROM TCEMT_RPPS_TITULO};DATADOC=01022017;TIPODOC=#0" << "DATADOC=02022017";
        QTest::newRow("19.04 movimentação")  << "19.04" << "MES=02;ANO=2017;CODIGOTITULO={SELECT MIN(CODIGO) FROM TCEMT_RPPS_TITULO};NUMNOTA=77;FORMAREA=#0;DATAOPE=01022017;TIPOOPE=#0;NUMAUT=00002/2017;QTD=1;PRECOUNIT=10;VALORTOTAL=10;PRECOREFERENCIA=10;TAXAJURO=6" << "QTD=2";
        QTest::newRow("22.00 decreto")       << "22.00" << "ENTIDADE=1;COD_DECISAO=#0;COD_JULGAMENTO=#0;ANO=2015;DATA=01022017" << "COD_JULGAMENTO=#1";
        // clang-format on
    }
    void cadastro()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, campos);
        QFETCH(QString, alteracao);
        // One base class serves for every code, since the cast in abrirItem accepts classes
        // derived from TFrmCadastro. What differs between the registers comes from their
        // descriptions and from the data row.
        const QString falha = abrirItem<TFrmCadastro>(
            codigo, [&](TFrmCadastro &f) { return exercitarCadastro(f, campos, alteracao); });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // The items that only show a message show theirs, and open nothing.
    void mensagem_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("texto");
        // clang-format off
        QTest::newRow("02.01") << "02.01" << "Item de Menu foi Vetado.";
        QTest::newRow("02.02") << "02.02" << "Item de Menu foi Vetado.";
        QTest::newRow("08.00") << "08.00" << "Item de Menu transferido para a tela de Liquidação do módulo de Contabilidade.";
        QTest::newRow("11.04") << "11.04" << "Item de Menu foi Vetado.";
        QTest::newRow("11.06") << "11.06" << "Informações adaptadas diretamente do Cadastro de Contrato!";
        QTest::newRow("14.01") << "14.01" << "Item de Menu foi Desativado.";
        QTest::newRow("16.00") << "16.00" << "Item de Menu foi Desativado por não ser mais obrigatório a utilização.";
        // clang-format on
    }
    void mensagem()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, texto);
        TFrmListaManual menu(formsManuais());
        menu.show();
        // Drops anything reported while the menu was being opened, so the comparison below sees
        // the double click alone.
        m_amb.mensagens();
        menu.ListaManual->setCurrentItem(menu.item(codigo));
        menu.ListaManualDblClick();
        // The whole list is compared, so a second message fails the test as surely as a wrong
        // text.
        QCOMPARE(m_amb.mensagens(), QStringList{texto});
    }

    // 07.00: the units with appropriations are listed; the law of one is changed and saved.
    void unidadesOrcamentarias()
    {
        const QString falha = abrirItem<TFrmUnidOrc>(QStringLiteral("07.00"), [&](TFrmUnidOrc &f) -> QString {
            ModeloTabela *m = f.DBGrid1->modelo();
            if (m->rowCount() == 0)
                return QStringLiteral("nenhuma unidade listada");
            // The key is read before the edit and ties the check in the database to the row that
            // was changed, whatever order the table is in.
            const QString codlo = f.cadeia().tabela().texto(0, QStringLiteral("CODLO"));
            f.BtnAltera->click();
            // The values go in through the grid's model with EditRole, the way a cell editor
            // delivers them, and the columns are found by field name, not by position. The model
            // must already be in edit mode, hence the click on BtnAltera first.
            if (!m->setData(m->index(0, m->colunaDoCampo(QStringLiteral("LEI_NUMERO"))), 4321, Qt::EditRole) ||
                !m->setData(m->index(0, m->colunaDoCampo(QStringLiteral("DT_LEI"))), QDate(2016, 12, 1), Qt::EditRole))
                return QStringLiteral("a lei não se digita na grade");
            f.BtnConfirma->click();
            // Read from outside the form, so the test sees what was saved and not what the grid
            // still shows.
            const QString gravada = AmbienteTelas::outro(
                QStringLiteral("SELECT LEI_NUMERO FROM TABUNIDADE WHERE CODLO = ?"), {codlo}).toString();
            return gravada == u"4321" ? QString()
                                      : QStringLiteral("a lei não foi gravada (%1): %2").arg(gravada, m_amb.mensagens().join(u'/'));
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // 09.01 and 09.02: an inscription with a write-off and an execution is included, changed and deleted
    // (children first), every look-up of the three panels finding rows; the tables end as they began.
    void dividaAtiva_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("receita");
        QTest::newRow("09.01 tributária") << "09.01" << "1931.11.00.00";
        QTest::newRow("09.02 não tributária") << "09.02" << "1932.99.51.01";
    }
    void dividaAtiva()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, receita);
        // The return type is written out because the branches return both a QString and {}, which
        // the compiler could not deduce on its own.
        const QString falha = abrirItem<TFrmInscDivida>(codigo, [&](TFrmInscDivida &f) -> QString {
            // The form itself tells which pair of codes opened it, and the suffix picks its three
            // tables, such as TCEMT_INSCDIVTRIB. Their order matters below: 0 is the inscription,
            // 1 the write-off, 2 the execution.
            const QString sufixo = f.tributaria() ? QStringLiteral("TRIB") : QStringLiteral("NTRIB");
            const QStringList tabelas{QStringLiteral("TCEMT_INSCDIV") + sufixo, QStringLiteral("TCEMT_BXDIV") + sufixo,
                                      QStringLiteral("TCEMT_EXECDIV") + sufixo};
            QList<QStringList> inicio;
            for (const QString &t : tabelas)
                inicio << linhasDaTabela(t);
            // A null button counts as passed, because one of the two kinds of form may lack a
            // look-up. For the same reason b->objectName() in the loops below is reached with a
            // real button only.
            const auto pesquisa = [](QToolButton *b) { return !b || linhasDaPesquisa([b] { b->click(); }) > 0; };

            f.BtnIncluir->click();
            digitar(f.DBEdit4, QStringLiteral("1"));
            digitar(f.DataInsc, QStringLiteral("01022017"));
            digitar(f.AnoRef, QStringLiteral("2016"));
            digitar(f.CodRec, receita);
            digitar(f.DBEdit3, QStringLiteral("500"));
            // These two fields are filled in the non-tax form alone.
            if (!f.tributaria()) {
                digitar(f.Processo, QStringLiteral("P-77"));
                digitar(f.Devedor, QStringLiteral("300"));
            }
            for (QToolButton *b : {f.PesquisaEnt, f.PesquisaRec, f.PesquisaDev})
                if (!pesquisa(b))
                    return QStringLiteral("a pesquisa %1 não achou nada").arg(b->objectName());
            f.BtnGrava->click();
            if (f.editando() || linhasDaTabela(tabelas[0]).size() != inicio[0].size() + 1)
                return QStringLiteral("a inscrição não gravou: %1").arg(m_amb.mensagens().join(u'/'));
            // The highest CODIGO is the inscription just saved. localizar turns it into a row of
            // the view, and the grid is put on it, because the write-off and the execution are
            // added to the current inscription.
            const int nova = f.inscricoes().tabela().localizar(
                QStringLiteral("CODIGO"), AmbienteTelas::outro(QStringLiteral("SELECT MAX(CODIGO) FROM ") + tabelas[0]));
            f.GridInscricao->irParaLinha(nova);
            f.BtnAlterar->click();
            digitar(f.DBEdit3, QStringLiteral("600"));
            f.BtnGrava->click();
            if (f.editando() || linhasDaTabela(tabelas[0]) == inicio[0])
                return QStringLiteral("a inscrição não foi alterada: %1").arg(m_amb.mensagens().join(u'/'));

            f.BtnIncluirBaixa->click();
            for (QToolButton *b : {f.PesquisaMod, f.PesquisaLei})
                if (!pesquisa(b))
                    return QStringLiteral("a pesquisa %1 não achou nada").arg(b->objectName());
            digitar(f.DBEdit5, QStringLiteral("4"));
            digitar(f.DBEdit6, QStringLiteral("100"));
            digitar(f.DBEdit7, QStringLiteral("0"));
            digitar(f.DataBaixa, QStringLiteral("02022017"));
            f.BtnGravaBaixa->click();
            // Checked at each level, so a failed write-off is reported as such and not as a later
            // problem with the execution or the deletions.
            if (f.editando() || linhasDaTabela(tabelas[1]).size() != inicio[1].size() + 1)
                return QStringLiteral("a baixa não gravou: %1").arg(m_amb.mensagens().join(u'/'));

            // The execution is worked on from the second page, so that page is shown before its
            // buttons and fields are used.
            f.PageControl->setCurrentIndex(1);
            f.BtnIncluirExec->click();
            if (!pesquisa(f.PesquisaCont))
                return QStringLiteral("a pesquisa do contribuinte não achou nada");
            // The field is not present in both kinds of form, so the pointer is tested before
            // typing.
            if (f.DBEdit11)
                digitar(f.DBEdit11, QStringLiteral("300"));
            digitar(f.DBEdit13, QStringLiteral("2017/000999"));
            digitar(f.DBEdit12, QStringLiteral("50"));
            f.ComboSit->setCurrentIndex(1);
            digitar(f.DataExec, QStringLiteral("03022017"));
            f.BtnGravaExec->click();
            if (f.editando() || linhasDaTabela(tabelas[2]).size() != inicio[2].size() + 1)
                return QStringLiteral("a execução não gravou: %1").arg(m_amb.mensagens().join(u'/'));

            m_amb.mensagens();
            // The order of the list is the order of deletion: execution, write-off, inscription.
            // The answer is set again for each button, so each deletion has its own Sim. No button
            // is checked by itself: a deletion that was refused shows in the comparison of the
            // tables below.
            for (QPushButton *b : {f.BtnExcluirExec, f.BtnExcluirBaixa, f.BtnExcluir}) {
                m_amb.notificador.respostas = {Botao::Sim};
                b->click();
            }
            for (int i = 0; i < tabelas.size(); ++i)
                if (linhasDaTabela(tabelas[i]) != inicio[i])
                    return QStringLiteral("%1 não voltou ao que era: %2").arg(tabelas[i], m_amb.mensagens().join(u'/'));
            return {};
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // 09.03 and 09.04: the inscriptions to import into are listed and the modality look-up finds rows.
    void importacaoORV_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("09.03") << "09.03";
        QTest::newRow("09.04") << "09.04";
    }
    void importacaoORV()
    {
        QFETCH(QString, codigo);
        // Nothing is imported, so the tables stay as they were. The test covers what the user
        // needs before an import can start.
        const QString falha = abrirItem<TFrmImportarORV>(codigo, [&](TFrmImportarORV &f) -> QString {
            if (f.inscricoes().quantidade() == 0)
                return QStringLiteral("nenhuma inscrição listada");
            if (linhasDaPesquisa([&f] { f.PesquisaModClick(); }) <= 0)
                return QStringLiteral("a pesquisa da modalidade não achou nada");
            return {};
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // 17.01: the demo's actions of entity 1 are listed for the first period, and a percentage is kept.
    void ppaExecucao()
    {
        const QString falha = abrirItem<TFrmPPAExecucao>(QStringLiteral("17.01"), [&](TFrmPPAExecucao &f) -> QString {
            // The pick list is left without a choice, so the entity is put in by hand on the next
            // line.
            if (linhasDaPesquisa([&f] { f.Locempresa->click(); }) <= 0)
                return QStringLiteral("a pesquisa da entidade não achou nada");
            f.Entidade->setText(QStringLiteral("1"));
            f.ComboPERI->setCurrentIndex(0);
            // Called directly because the list may already be at index 0, and QComboBox does not
            // signal a change to the index it has.
            f.ComboPERIChange();
            if (f.CdsPPAExec().quantidade() == 0)
                return QStringLiteral("nenhuma ação listada: %1").arg(m_amb.mensagens().join(u'/'));
            f.DBGrid1->irParaLinha(0);
            f.BtnAltera->click();
            // The decimal sign is a comma, as the user types it in Portuguese.
            digitar(f.EdtPercFinanceira, QStringLiteral("12,5"));
            digitar(f.EdtPercFisica, QStringLiteral("10"));
            // Emptied just before the save, so the messages read afterwards are those of Confirma.
            m_amb.mensagens();
            f.BtnConfirma->click();
            const QStringList msgs = m_amb.mensagens();
            return msgs == QStringList{QStringLiteral("Gravação efetuada com Sucesso!")} ? QString() : msgs.join(u'/');
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // 20.00: the write-off types in use are listed with the court's description of their modality; F2 offers
    // the modalities; a code typed is saved.
    void tiposBaixa()
    {
        const QString falha = abrirItem<TFrmRelacionarBaixa>(QStringLiteral("20.00"), [&](TFrmRelacionarBaixa &f) -> QString {
            // Two sources feed this screen: the types come from the database and the descriptions
            // from the court's table. They are tested apart, so the message says which one is
            // empty.
            if (f.cdsBAI().tabela().quantidade() == 0)
                return QStringLiteral("nenhum tipo de baixa listado");
            if (f.cdsXML().quantidade() == 0)
                return QStringLiteral("sem as descrições do Tribunal: %1").arg(m_amb.mensagens().join(u'/'));
            f.DBGrid1->irParaLinha(0);
            f.mostrarDescricao();
            // The label starts with a fixed "TCE-MT:", 7 characters long. A trimmed text of 7 or
            // fewer means that the prefix stands alone and no description was found.
            if (f.LblStatus->text().trimmed().size() <= QStringLiteral("TCE-MT:").size())
                return QStringLiteral("a descrição da modalidade não aparece: '%1'").arg(f.LblStatus->text());
            int opcoes = -1;
            QTimer espera;
            // The list opened by F2 keeps keyClick from returning until it is closed, so it has to
            // be handled from a timer that fires in the meantime. It looks every 10 ms for a
            // visible TFrmListaContas among the top-level windows.
            espera.setInterval(10);
            QObject::connect(&espera, &QTimer::timeout, [&] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *d = qobject_cast<TFrmListaContas *>(w); d && d->isVisible()) {
                        // Stopped before the list is closed, so the timer cannot fire again on a
                        // window that is going away. The count is read before reject() for the
                        // same reason.
                        espera.stop();
                        opcoes = d->cdsXML().quantidade();
                        d->reject();
                        return;
                    }
            });
            espera.start();
            QTest::keyClick(f.DBGrid1, Qt::Key_F2);
            // -1 means that F2 opened no list, and 0 that the list had no modalities.
            if (opcoes <= 0)
                return QStringLiteral("o F2 não ofereceu modalidades (%1)").arg(opcoes);
            // CODIGO_BAI identifies the row in the final check. It is read before the typing,
            // which changes the court's code of the row and not this key.
            const QString codigo = f.cdsBAI().tabela().texto(0, QStringLiteral("CODIGO_BAI"));
            ModeloTabela *m = f.DBGrid1->modelo();
            // Column 0 of the grid is where the code is typed, so moving the columns of this grid
            // breaks the test here.
            if (!m->setData(m->index(0, 0), QStringLiteral("5"), Qt::EditRole))
                return QStringLiteral("o código não se digita na grade");
            f.btnOK->click();
            const QString gravado = AmbienteTelas::outro(
                QStringLiteral("SELECT CODIGO_TCE_BAI FROM PT_CADBAI WHERE CODIGO_BAI = ?"), {codigo}).toString();
            return gravado == u"5" ? QString() : QStringLiteral("o código não foi gravado (%1)").arg(gravado);
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }

    // 21.00: a well-formed key is validated.
    void chaveNFe()
    {
        const QString falha = abrirItem<TFrmValidaChaveNFe>(QStringLiteral("21.00"), [&](TFrmValidaChaveNFe &f) -> QString {
            // The key has 44 digits, and the last one follows from the other 43 by modulo 11, with
            // weights 2 to 9 repeated from the right: the sum is 511, the remainder 5, and 11 - 5
            // gives 6. Another key used here needs its last digit worked out again.
            f.EditChave->setText(QStringLiteral("51170511222333000181550010000001231123456786"));
            f.BtnConfirma->click();
            return f.LabResposta->text() == u"Chave Validada com Sucesso!" ? QString() : f.LabResposta->text();
        });
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
};

} // namespace

QTEST_MAIN(TstMenuDemo)
#include "tst_menudemo.moc"
