// Every grid of the program the user types in, on its screen opened as the program opens it and put in the
// state where its cells are edited, with the program's own message box (modal, taking the focus): in each
// column of a date, a time or a number, a text the column refuses (and a value beyond the limits its column
// declares: an integer's range by its column's type in the database, SMALLINT, INTEGER or BIGINT, or by its
// packet's type in a file; an amount's decimals), typed in the first row's cell as a user types it
// (Shift pressed alone before "$"), gives one message naming the column by its title when Enter is
// pressed, again when another tab of the screen is clicked (the grid's tab comes back), when the screen's
// save button is clicked and when its close button is; the text stays in the open cell, which gets the
// focus back; Escape gives the stored value back, and nothing reaches the database (or the file the screen
// saves). A screen without such a column takes a text and Enter all the same. Each column is named in the
// output ("grade verificada: ...").
#include "AmbienteTelas.h"
#include "CaixasModais.h"
#include "CelulaGrade.h"
#include "FormsAjustes.h"
#include "FormsConfiguracao.h"
#include "FormsVisualizador.h"
#include "GradeDados.h"
#include "InicioSistema.h"
#include "ModeloTabela.h"
#include "ULicittemp.h"
#include "UListaManual.h"
#include "UVisualiza.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace
{

const QString PACOTE_EDITAVEL = QStringLiteral("MATERIAIS.XML");

// A text a column refuses: as it is typed, as the open cell then holds it, and the message that refuses it.
struct TextoRecusado {
    QString digitado;
    QString aberto;
    QString mensagem;
};

// The range of an integer column by its storage (RDB$FIELD_TYPE: 7 SMALLINT, 8 INTEGER, 16 BIGINT): a value
// just beyond it and the bounds the message gives.
struct Intervalo {
    const char *alem;
    const char *minimo;
    const char *maximo;
};
const QMap<int, Intervalo> INTERVALOS{
    {7, {"40000", "-32768", "32767"}},
    {8, {"3000000000", "-2147483648", "2147483647"}},
    {16, {"9223372036854775808", "-9223372036854775808", "9223372036854775807"}}};

// The texts a column of the field refuses, with the messages naming it by its title: one that is no value of
// its kind, and one beyond each limit the column declares (an integer's range by the storage of its
// database column, or of its packet's type where it comes from a file; 0: none known).
QList<TextoRecusado> textosRecusados(const DefCampo &campo, const QString &titulo, int armazenamento)
{
    const QString fim = QStringLiteral(" Nada foi gravado.");
    switch (campo.tipo) {
    case TipoCampo::Data:
        return {{QStringLiteral("3102"), QStringLiteral("31/02/"),
                 QStringLiteral("Data inválida no campo \"%1\": 31/02/").arg(titulo)}};
    case TipoCampo::Hora:
        return {{QStringLiteral("259900"), QStringLiteral("25:99:00"),
                 QStringLiteral("Hora inválida no campo \"%1\": 25:99:00").arg(titulo)}};
    case TipoCampo::DataHora:
        return {{QStringLiteral("31022017"), QStringLiteral("31/02/2017 ::"),
                 QStringLiteral("Data inválida no campo \"%1\": 31/02/2017").arg(titulo)}};
    default:
        break;
    }
    QList<TextoRecusado> r{{QStringLiteral("R$ 10"), QStringLiteral("R$ 10"),
                            QStringLiteral("Número inválido no campo \"%1\": R$ 10").arg(titulo)}};
    if (campo.tipo == TipoCampo::Inteiro && INTERVALOS.contains(armazenamento)) {
        const Intervalo &i = INTERVALOS[armazenamento];
        r.append(
            {QLatin1String(i.alem), QLatin1String(i.alem),
             QStringLiteral("O valor %1 do campo \"%2\" está fora do intervalo aceito (de %3 a %4).")
                     .arg(QLatin1String(i.alem), titulo, QLatin1String(i.minimo), QLatin1String(i.maximo)) +
                 fim});
    }
    if (campo.tipo == TipoCampo::Decimal && campo.decimais > 0) {
        const QString valor = QStringLiteral("1,") + QString(campo.decimais + 1, QLatin1Char('1'));
        r.append({valor, valor,
                  QStringLiteral("O campo \"%1\" aceita no máximo %2 casas decimais (valor informado: %3).")
                          .arg(titulo)
                          .arg(campo.decimais)
                          .arg(valor)
                          .replace(QStringLiteral("no máximo 1 casas decimais"),
                                   QStringLiteral("no máximo 1 casa decimal")) +
                      fim});
    }
    return r;
}

// A screen with a grid the user types in.
struct TelaComGrade {
    // Builds it as the program does.
    std::function<QDialog *()> criar = {};
    // Rows the template database lacks for its grids, inserted as another user before it opens.
    QStringList preparo = {};
    // Once it is shown: puts its grids in the state where cells are edited; false when it could not.
    std::function<bool(QDialog *)> editar = {};
    // What it stores, read back: the database as another user, or the file it saves.
    std::function<QStringList()> gravado = {};
    // The button that saves what was typed; empty where a cell's value is stored as the cell is left.
    const char *botaoGravar = nullptr;
    // The button that closes the screen (or gives up its edit).
    const char *botaoFechar = nullptr;
    // F2 looks a code up on this screen: a cell is opened by a double click.
    bool abreComDuploClique = false;
    // The database tables its grids show: an integer column's range is its column's type there.
    QStringList tabelas = {};
};

// The storage of an integer column of one of the tables (RDB$FIELD_TYPE), as the database declares it; 0 when
// none of them has the column.
int armazenamentoNoBanco(const QStringList &tabelas, const QString &coluna)
{
    for (const QString &tabela : tabelas) {
        const QStringList tipo = AmbienteTelas::linhas(
            QStringLiteral("SELECT F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                           "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ? AND "
                           "RF.RDB$FIELD_NAME = ? AND COALESCE(F.RDB$FIELD_SCALE, 0) = 0"),
            {tabela, coluna.toUpper()});
        if (tipo.size() == 1)
            return tipo.first().toInt();
    }
    return 0;
}

// The storage its packet's type names (i2, i4, i8) for a column read from a file; 0 for another.
int armazenamentoNoPacote(const DefCampo &campo)
{
    static const QMap<QString, int> tipos{
        {QStringLiteral("i2"), 7}, {QStringLiteral("i4"), 8}, {QStringLiteral("i8"), 16}};
    return tipos.value(campo.tipoPacote.toLower());
}

std::function<QStringList()> doBanco(const QStringList &consultas)
{
    return [consultas] {
        QStringList r;
        for (const QString &sql : consultas)
            r << AmbienteTelas::linhas(sql);
        return r;
    };
}

std::function<bool(QDialog *)> clicar(const char *botao)
{
    return [botao](QDialog *d) {
        auto *b = d->findChild<QPushButton *>(QLatin1String(botao));
        if (!b || !b->isEnabled())
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    };
}

// A packet of the reference folder with a column of every kind the viewer's grid edits.
TabelaMemoria pacoteEditavel()
{
    TabelaMemoria t(
        {DefCampo::texto(QStringLiteral("MAT_Codigo"), 10), DefCampo::inteiro(QStringLiteral("MAT_Qtde")),
         DefCampo::real(QStringLiteral("MAT_Taxa")), DefCampo::decimal(QStringLiteral("MAT_Preco"), 14, 2),
         DefCampo::data(QStringLiteral("MAT_Data")), DefCampo::dataHora(QStringLiteral("MAT_Alterado")),
         DefCampo::hora(QStringLiteral("MAT_Hora"))});
    t.acrescentar({QStringLiteral("001"), 3, 1.5, QStringLiteral("10.50"), QDate(2017, 1, 31),
                   QDateTime(QDate(2017, 2, 1), QTime(8, 30)), QTime(14, 5)});
    t.acrescentar(
        {QStringLiteral("002"), 7, 100.0, QStringLiteral("2.25"), QVariant(), QVariant(), QVariant()});
    t.mesclarAlteracoes();
    return t;
}

// The tab widget whose page holds the grid, when it has another tab to click; nullptr otherwise.
QTabWidget *abasDaGrade(QWidget *grade)
{
    for (QWidget *w = grade; w; w = w->parentWidget())
        if (auto *abas = qobject_cast<QTabWidget *>(w))
            return abas->count() > 1 ? abas : nullptr;
    return nullptr;
}

QString tipoDoCampo(TipoCampo tipo)
{
    switch (tipo) {
    case TipoCampo::Data:
        return QStringLiteral("data");
    case TipoCampo::Inteiro:
        return QStringLiteral("número inteiro");
    case TipoCampo::Real:
        return QStringLiteral("número real");
    case TipoCampo::Decimal:
        return QStringLiteral("número decimal");
    case TipoCampo::DataHora:
        return QStringLiteral("data e hora");
    case TipoCampo::Hora:
        return QStringLiteral("hora");
    case TipoCampo::Booleano:
        return QStringLiteral("lógico");
    default:
        return QStringLiteral("texto");
    }
}

// How a cell that is no date or number is edited: typed as its field's kind, or chosen from a list.
QString formaDeEdicao(GradeDados *g, int coluna, const DefCampo &campo)
{
    const QModelIndex celula = g->model()->index(0, coluna);
    const std::unique_ptr<QWidget> editor(
        g->itemDelegateForIndex(celula)->createEditor(g->viewport(), QStyleOptionViewItem(), celula));
    return qobject_cast<QComboBox *>(editor.get()) ? QStringLiteral("lista de escolha")
                                                   : tipoDoCampo(campo.tipo);
}

// The tab that holds the grid comes to the front, as the user brings it.
void mostrarAba(QWidget *grade)
{
    for (QWidget *w = grade; w; w = w->parentWidget()) {
        auto *pilha = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!pilha)
            continue;
        if (auto *abas = qobject_cast<QTabWidget *>(pilha->parentWidget()))
            abas->setCurrentWidget(w);
        else
            pilha->setCurrentWidget(w);
    }
}

class TstGradesEditaveis : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;
    QMap<QString, TelaComGrade> m_telas;
    std::unique_ptr<CaixasModais> m_caixas;

    void registrar(const QString &nome, TelaComGrade t) { m_telas.insert(nome, std::move(t)); }

    QByteArray pacoteGravado() const
    {
        QFile f(m_amb.pastaReferencia() + PACOTE_EDITAVEL);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The cell's editor, opened as the screen lets the user open it; nullptr when none opened.
    static QWidget *abrirCelula(GradeDados *g, const QModelIndex &celula, bool duploClique)
    {
        g->setFocus();
        g->setCurrentIndex(celula);
        g->scrollTo(celula);
        if (duploClique) {
            // Press and release, then the second press that the system delivers as the double click.
            const QPoint centro = g->visualRect(celula).center();
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro);
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, centro);
            QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, centro);
        } else {
            QTest::keyClick(g, Qt::Key_F2);
        }
        QWidget *editor = QApplication::focusWidget();
        return editor && g->viewport()->isAncestorOf(editor) ? editor : nullptr;
    }

    // Each refused text in the first row's cell of a date, time or number column: Enter, a click on another
    // tab, the save button, the close button, Escape.
    void recusarNaCelula(const TelaComGrade &tela, QDialog *d, GradeDados *g, int coluna,
                         const DefCampo &campo, const QString &descricao)
    {
        ModeloTabela *m = g->modelo();
        const QModelIndex celula = m->index(0, coluna);
        const QString mostrado = m->textoCelula(0, coluna);
        const int pendentes = m->tabela()->alteracoesPendentes();
        const QStringList gravado = tela.gravado();
        QTabWidget *abas = abasDaGrade(g);
        QStringList verificados;

        const int armazenamento = tela.tabelas.isEmpty() ? armazenamentoNoPacote(campo)
                                                         : armazenamentoNoBanco(tela.tabelas, campo.nome);
        if (campo.tipo == TipoCampo::Inteiro && !tela.tabelas.isEmpty())
            QVERIFY2(armazenamento, qPrintable(descricao + QStringLiteral(": coluna sem tipo no banco")));
        for (const TextoRecusado &recusado :
             textosRecusados(campo, m->headerData(coluna, Qt::Horizontal).toString(), armazenamento)) {
            m_amb.mensagens();
            m_caixas = std::make_unique<CaixasModais>();
            m_caixas->instalar(m_amb.notificador);
            QPointer<QWidget> editor = abrirCelula(g, celula, tela.abreComDuploClique);
            QVERIFY2(editor, qPrintable(descricao + QStringLiteral(": a célula não abriu")));
            QPointer<QLineEdit> linha = qobject_cast<QLineEdit *>(editor.data());
            QVERIFY2(linha,
                     qPrintable(descricao + QStringLiteral(": editor ") + editor->metaObject()->className()));
            // Typing tells nothing, Shift pressed alone before "$" included: the user has not left the cell.
            celula_grade::digitar(linha, recusado.digitado);
            QTest::qWait(50);
            QCOMPARE(m_amb.mensagens(), QStringList());

            // Each way out once told, the text kept in the open cell, in sight.
            QStringList passos{tela.abreComDuploClique ? QStringLiteral("duplo clique")
                                                       : QStringLiteral("F2")};
            QList<std::pair<QString, std::function<void()>>> saidas{
                {QStringLiteral("Enter"), [&] { QTest::keyClick(linha, Qt::Key_Return); }}};
            if (abas) {
                const int outra = abas->currentIndex() == 0 ? 1 : 0;
                saidas.append(
                    {QStringLiteral("clique na aba \"%1\"").arg(abas->tabText(outra)), [abas, outra] {
                         QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {},
                                           abas->tabBar()->tabRect(outra).center());
                     }});
            }
            for (const char *nome : {tela.botaoGravar, tela.botaoFechar}) {
                QPushButton *botao = nome ? d->findChild<QPushButton *>(QLatin1String(nome)) : nullptr;
                if (botao)
                    saidas.append(
                        {QStringLiteral("clique em \"%1\"").arg(botao->text().remove(QLatin1Char('&'))),
                         [botao] { QTest::mouseClick(botao, Qt::LeftButton); }});
            }
            for (const auto &[passo, sair] : saidas) {
                passos << passo;
                sair();
                // The message comes once the key or the click is handled; a second one would follow it at
                // once.
                QTRY_COMPARE(m_amb.notificador.registros.size(), 1);
                QTest::qWait(100);
                QCOMPARE(m_amb.mensagens(), QStringList{recusado.mensagem});
                QCOMPARE(m_caixas->mostradas, int(passos.size()) - 1);
                QCOMPARE(m_caixas->comFoco, m_caixas->mostradas);
                QVERIFY2(d->isVisible() && g->editando() && linha && linha->isVisible(),
                         qPrintable(descricao + QStringLiteral(": a célula fechou ou saiu de vista com ") +
                                    passo));
                QCOMPARE(linha->text(), recusado.aberto);
                QTRY_VERIFY2(linha->hasFocus(),
                             qPrintable(descricao + QStringLiteral(": sem o foco após ") + passo));
                QCOMPARE(g->currentIndex(), celula);
                QCOMPARE(tela.gravado(), gravado);
            }

            QTest::keyClick(linha, Qt::Key_Escape);
            QVERIFY(!g->editando());
            QCOMPARE(m->textoCelula(0, coluna), mostrado);
            QCOMPARE(m->tabela()->alteracoesPendentes(), pendentes);
            QCOMPARE(tela.gravado(), gravado);
            QCOMPARE(m_amb.mensagens(), QStringList());
            passos << QStringLiteral("Escape");
            verificados
                << QStringLiteral("\"%1\": %2").arg(recusado.digitado, passos.join(QStringLiteral(", ")));
        }
        qInfo().noquote() << QStringLiteral("grade verificada: %1 (%2; %3)")
                                 .arg(descricao, tipoDoCampo(campo.tipo),
                                      verificados.join(QStringLiteral("; ")));
    }

    // A screen without a date or number column: a text typed in its first editable cell and Enter.
    void digitarTexto(const TelaComGrade &tela, QDialog *d, GradeDados *g, int coluna,
                      const QString &descricao)
    {
        const QStringList gravado = tela.gravado();
        QPointer<QWidget> editor = abrirCelula(g, g->modelo()->index(0, coluna), tela.abreComDuploClique);
        QVERIFY2(editor, qPrintable(descricao + QStringLiteral(": a célula não abriu")));
        if (auto *linha = qobject_cast<QLineEdit *>(editor.data()))
            celula_grade::digitar(linha, QStringLiteral("X"));
        else
            QTest::keyClicks(editor, QStringLiteral("X"));
        m_amb.mensagens();
        m_caixas = std::make_unique<CaixasModais>();
        m_caixas->instalar(m_amb.notificador);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(100);
        QCOMPARE(m_caixas->comFoco, m_caixas->mostradas);
        QVERIFY(d->isVisible());
        if (editor && g->editando())
            QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(tela.gravado(), gravado);
        qInfo().noquote() << QStringLiteral("grade verificada: %1 (texto digitado, Enter; mensagens: %2)")
                                 .arg(descricao)
                                 .arg(m_caixas->mostradas);
    }

  private slots:
    void initTestCase()
    {
        prepararTravasFirebird();
        // As the program's start-up reads it from VORN.INI: the payables are the years before it.
        AnoAtu = QStringLiteral("2017");

        registrar(
            QStringLiteral("TFrmLicitTemp"),
            {.criar =
                 [] {
                     return new TFrmLicitTemp(
                         QStringLiteral("0001 - PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
                 },
             .gravado = doBanco({QStringLiteral("SELECT NUMLIC, DTENVIO_TCE FROM CADLIC ORDER BY NUMLIC")}),
             .botaoFechar = "RzBitBtn1",
             .tabelas = {QStringLiteral("CADLIC")}});
        registrar(QStringLiteral("TFrmCatecRestos"),
                  {.criar = [] { return criarTFrmCatecRestos(nullptr); },
                   .gravado = doBanco(
                       {QStringLiteral("SELECT PKEMP, CATEC_ANT2, CODUNI_MS, FRG, FRC, FONRO, VAORIGINAL, "
                                       "TPEM_RESTO, ANO_RESTO FROM DESPES ORDER BY PKEMP")}),
                   .botaoGravar = "BtnConfirma",
                   .botaoFechar = "BtnFechar",
                   .tabelas = {QStringLiteral("DESPES")}});
        registrar(QStringLiteral("TFrmCadastroMaterial"),
                  {.criar = [] { return criarTFrmCadastroMaterial(nullptr); },
                   .gravado = doBanco({QStringLiteral(
                       "SELECT CADPRO, DISC1, UNID1, CADPROTCE, UNIDTCEFORNEC FROM CADEST ORDER BY CADPRO")}),
                   .botaoGravar = "BtnConfirma",
                   .botaoFechar = "BtnFechar",
                   .tabelas = {QStringLiteral("CADEST")}});
        registrar(QStringLiteral("TFrmCadastroGeral"),
                  {.criar = [] { return criarTFrmCadastroGeral(nullptr); },
                   .gravado = doBanco(
                       {QStringLiteral("SELECT CODIF, NOME, INSMF, ENVIADO_TCE FROM DESFOR ORDER BY CODIF")}),
                   .botaoGravar = "BtnConfirma",
                   .botaoFechar = "BtnFechar",
                   .tabelas = {QStringLiteral("DESFOR")}});
        registrar(QStringLiteral("TFrmTipoDespesaRPPS"),
                  {.criar = [] { return criarTFrmTipoDespesaRPPS(nullptr); },
                   // The pension fund, entity 3 of the demonstration's commitments, as an entity of kind 8.
                   .preparo = {QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) "
                                              "VALUES (3, 'FUNDO MUNICIPAL DE PREVIDÊNCIA', 8)")},
                   .gravado = doBanco(
                       {QStringLiteral("SELECT PKEMP, TIPO_DESPESA_RPPS FROM DESPES ORDER BY PKEMP")}),
                   .botaoGravar = "BtnConfirma",
                   .botaoFechar = "BtnFechar",
                   .tabelas = {QStringLiteral("DESPES")}});
        registrar(
            QStringLiteral("TFrmConfigReceita"),
            {.criar = [] { return criarTFrmConfigReceita(nullptr); },
             .gravado = doBanco(
                 {QStringLiteral("SELECT CODRE, CODRE_ORIGEM, VALIDO, TIPO, N1, N2, N3, N4, N5, N6, N7, N8, "
                                 "N9, N10 FROM RECTAB ORDER BY CODRE"),
                  QStringLiteral("SELECT FICHA, CODRE, COD_TCE FROM RECORC_DEDUCOES ORDER BY CODRE, FICHA"),
                  QStringLiteral("SELECT NLANC, NLANC_ANULA FROM RECEIT ORDER BY NLANC"),
                  QStringLiteral("SELECT FICHA, TIPO_DESC_MT FROM RECDIS ORDER BY FICHA")}),
             .botaoGravar = "BtnConfirmar",
             .botaoFechar = "BtnFechar",
             .tabelas = {QStringLiteral("RECTAB"), QStringLiteral("RECORC_DEDUCOES"),
                         QStringLiteral("RECEIT"), QStringLiteral("RECDIS")}});
        registrar(
            QStringLiteral("TFrmTipoOrgao"),
            {.criar = [] { return criarTFrmTipoOrgao(nullptr); },
             .editar = clicar("BtnAlterar"),
             .gravado = doBanco({QStringLiteral(
                 "SELECT EMPRESA, PODER, ORGAO, CODAUDESP FROM TABORGAO ORDER BY EMPRESA, PODER, ORGAO")}),
             .botaoGravar = "BtnConfirmar",
             .botaoFechar = "BtnFechar",
             .tabelas = {QStringLiteral("TABORGAO")}});
        registrar(QStringLiteral("TFrmVisualiza"),
                  {.criar = [] { return criarTFrmVisualiza(nullptr); },
                   // The file chosen by a click on the folder's list.
                   .editar =
                       [](QDialog *d) {
                           auto *f = qobject_cast<TFrmVisualiza *>(d);
                           const auto itens = f->Lista->findItems(PACOTE_EDITAVEL, Qt::MatchExactly);
                           if (itens.isEmpty())
                               return false;
                           QTest::mouseClick(f->Lista->viewport(), Qt::LeftButton, {},
                                             f->Lista->visualItemRect(itens.first()).center());
                           return f->arquivoAtual() == PACOTE_EDITAVEL && f->modelo()->editavel();
                       },
                   .gravado = [this] { return QStringList{QString::fromUtf8(pacoteGravado())}; },
                   .botaoGravar = "BtnSalvar",
                   .botaoFechar = "BtnFechar"});
        registrar(
            QStringLiteral("TFrmRelacionarBaixa"),
            {.criar = [] { return formsManuais().value(QStringLiteral("TFrmRelacionarBaixa"))(nullptr); },
             .gravado = doBanco(
                 {QStringLiteral("SELECT CODIGO_BAI, CODIGO_TCE_BAI FROM PT_CADBAI ORDER BY CODIGO_BAI")}),
             .botaoGravar = "btnOK",
             .botaoFechar = "btncancelar",
             .abreComDuploClique = true,
             .tabelas = {QStringLiteral("PT_CADBAI")}});
        registrar(QStringLiteral("TFrmUnidOrc"),
                  {.criar = [] { return formsManuais().value(QStringLiteral("TFrmUnidOrc"))(nullptr); },
                   .editar = clicar("BtnAltera"),
                   .gravado = doBanco(
                       {QStringLiteral("SELECT CODLO, LEI_NUMERO, DT_LEI FROM TABUNIDADE ORDER BY CODLO")}),
                   .botaoGravar = "BtnConfirma",
                   .botaoFechar = "BtnFechar",
                   .tabelas = {QStringLiteral("TABUNIDADE")}});
    }

    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY(m_amb.criarReferencia({{QStringLiteral("VERSAO.XML"), AmbienteTelas::versaoReferencia()},
                                       {PACOTE_EDITAVEL, pacoteEditavel()}}));
    }

    void cleanup()
    {
        m_caixas.reset();
        m_amb.liberar();
    }

    void cleanupTestCase() { AnoAtu.clear(); }

    void gradeRecusaOTexto_data()
    {
        QTest::addColumn<QString>("tela");
        for (auto it = m_telas.cbegin(); it != m_telas.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }
    void gradeRecusaOTexto()
    {
        QFETCH(QString, tela);
        const TelaComGrade &t = m_telas[tela];
        for (const QString &sql : t.preparo)
            QCOMPARE(AmbienteTelas::outro(sql), QVariant(true));
        std::unique_ptr<QDialog> d(t.criar());
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        if (t.editar)
            QVERIFY2(t.editar(d.get()), "a tela não passou à edição");
        m_amb.mensagens(); // what the screen tells as it opens

        int conferidas = 0;
        GradeDados *gradeTexto = nullptr;
        int colunaTexto = -1;
        for (GradeDados *g : d->findChildren<GradeDados *>()) {
            ModeloTabela *m = g->modelo();
            if (!m || !m->editavel()) {
                qInfo().noquote() << QStringLiteral("grade sem edição: %1 %2").arg(tela, g->objectName());
                continue;
            }
            mostrarAba(g);
            QVERIFY2(g->isVisible(), qPrintable(g->objectName()));
            QVERIFY2(m->rowCount() > 0,
                     qPrintable(tela + QLatin1Char(' ') + g->objectName() + QStringLiteral(" sem linhas")));
            const TabelaMemoria *tabela = m->tabela();
            for (int c = 0; c < m->columnCount(); ++c) {
                if (!(m->flags(m->index(0, c)) & Qt::ItemIsEditable))
                    continue;
                const int i = tabela->indiceCampo(m->campoDaColuna(c));
                QVERIFY(i >= 0);
                const DefCampo campo = tabela->campos()[i];
                const QString descricao =
                    QStringLiteral("%1 %2 \"%3\"")
                        .arg(tela, g->objectName(), m->headerData(c, Qt::Horizontal).toString());
                switch (campo.tipo) {
                case TipoCampo::Data:
                case TipoCampo::Hora:
                case TipoCampo::DataHora:
                case TipoCampo::Inteiro:
                case TipoCampo::Real:
                case TipoCampo::Decimal:
                    recusarNaCelula(t, d.get(), g, c, campo, descricao);
                    if (QTest::currentTestFailed())
                        return;
                    ++conferidas;
                    break;
                default:
                    qInfo().noquote() << QStringLiteral("sem data, hora ou número: %1 (%2)")
                                             .arg(descricao, formaDeEdicao(g, c, campo));
                    if (!gradeTexto) {
                        gradeTexto = g;
                        colunaTexto = c;
                    }
                }
            }
        }
        if (conferidas == 0) {
            QVERIFY2(gradeTexto, "nenhuma célula editável");
            mostrarAba(gradeTexto);
            digitarTexto(t, d.get(), gradeTexto, colunaTexto,
                         QStringLiteral("%1 %2 \"%3\"")
                             .arg(tela, gradeTexto->objectName(),
                                  gradeTexto->modelo()->headerData(colunaTexto, Qt::Horizontal).toString()));
        }
    }
};

} // namespace

QTEST_MAIN(TstGradesEditaveis)
#include "tst_gradeseditaveis.moc"
