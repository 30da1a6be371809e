// The register form of the older generation over keyless tables (pension benefits and resources), and an
// attachment register of the newer one (investment documents), against a copy of the template database:
// its own texts and buttons, rows found by all their original values (NULL as NULL) and exactly one
// touched, the law and entity checks with a quote typed, the empty date mask as blank, a refused change
// never applied again, the PDF copied into NOTAS, the title band, the sort by a click on a title and the
// grid's double click as Alterar, also on an empty table.
#include "AmbienteTelas.h"
#include "ApoioCadastro.h"
#include "CadeiaDados.h"
#include "CaixasModais.h"
#include "FormCadastro.h"
#include "FormEdicao.h"
#include "GradeDados.h"
#include "LocEmpresa.h"
#include "ModeloTabela.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// A required field with the generation's message.
CampoCadastro campo(const char *coluna, const char *controle, const QString &rotulo,
                    TipoControleCadastro tipo = TipoControleCadastro::Texto, QList<ItemLista> itens = {})
{
    return campoCadastro(QLatin1String(coluna), QLatin1String(controle), rotulo, tipo, std::move(itens),
                         QStringLiteral("*"));
}

// "Lançamento da Tabela Previdência Beneficio", as a register of the older generation.
DescricaoCadastro beneficio()
{
    DescricaoCadastro d;
    d.classe = QStringLiteral("TFrmPrevBeneficio");
    d.objeto = QStringLiteral("FrmPrevBeneficio");
    d.titulo = QStringLiteral("Lançamento da Tabela Previdência Beneficio");
    d.cadeia = QStringLiteral("CdsPBeneficio");
    d.geracao = GeracaoCadastro::Antiga;
    d.chave = PoliticaChave::SemChave;
    d.campos = {campo("EMPRESA", "DBEdit4", QStringLiteral("Entidade")),
                campo("TIPOBENEFICIO", "DBComboBox1", QStringLiteral("Tipo de Benefício"),
                      TipoControleCadastro::Lista,
                      {{QStringLiteral("01-Aposentadoria")}, {QStringLiteral("02-Pensão")}}),
                campo("LEI_NUMERO", "DBEdit1", QStringLiteral("Lei")),
                campo("ANOLEI", "DBEdit2", QStringLiteral("Ano da Lei"))};
    d.pesquisas = {pesquisaEntidade(QStringLiteral("EMPRESA"), QStringLiteral("Locempresa"))};
    d.campoLeiNumero = QStringLiteral("LEI_NUMERO");
    d.campoLeiAno = QStringLiteral("ANOLEI");
    return d;
}

DescricaoCadastro recurso()
{
    DescricaoCadastro d;
    d.objeto = QStringLiteral("FrmPrevRecurso");
    d.titulo = QStringLiteral("Lançamento de Origem do Recurso");
    d.cadeia = QStringLiteral("CdsPRecurso");
    d.geracao = GeracaoCadastro::Antiga;
    d.chave = PoliticaChave::SemChave;
    d.campos = {campo("EMPRESA", "DBEdit4", QStringLiteral("Entidade")),
                campo("TIPOENTIDADE", "DBEdit5", QStringLiteral("Tipo Entidade")),
                campo("TIPORECURSO", "DBEdit6", QStringLiteral("Tipo Recurso")),
                campo("MES", "DBEdit7", QStringLiteral("Mês")),
                campo("DATA", "Data", QStringLiteral("Data"), TipoControleCadastro::Data),
                campo("UGCODIGO", "DBEdit8", QStringLiteral("UG"))};
    return d;
}

// Investment documents with the PDF attached (newer generation).
DescricaoCadastro documento()
{
    DescricaoCadastro d;
    d.objeto = QStringLiteral("FrmRPPSInvestDoc");
    d.titulo = QStringLiteral("Documentos do Investimento");
    d.cadeia = QStringLiteral("CDSInvestDoc");
    d.campos = {campo("CODIGOINVEST", "DBEdit1", QStringLiteral("Investimento")),
                campo("TIPODOC", "CbTipo", QStringLiteral("Tipo"), TipoControleCadastro::ListaCodigo,
                      {{QStringLiteral("1 - Política de Investimentos")}, {QStringLiteral("3 - Parecer")}}),
                campo("DATADOC", "DBEdit3", QStringLiteral("Data"), TipoControleCadastro::Data),
                campo("NUMDOC", "DBEdit4", QStringLiteral("Número")),
                campo("NOMEARQ", "DBEdit5", QStringLiteral("Arquivo"))};
    d.campos.last().somenteLeitura = true;
    d.campos.last().obrigatorio.clear();
    d.temAnexo = true;
    d.anexo.prefixo = QStringLiteral("INV");
    d.anexo.campoNumero = QStringLiteral("NUMDOC");
    d.anexo.campoData = QStringLiteral("DATADOC");
    d.anexo.campoArquivo = QStringLiteral("NOMEARQ");
    return d;
}

// The same register, sorted by a click on a grid title.
DescricaoCadastro beneficioOrdenado()
{
    DescricaoCadastro d = beneficio();
    d.ordenarPeloTitulo = true;
    return d;
}


// A click on the title of a column of the register's grid, as the user gives it.
void clicarTitulo(TFrmCadastro &f, const char *coluna)
{
    QHeaderView *h = f.DBGrid1->horizontalHeader();
    const int c = f.DBGrid1->modelo()->colunaDoCampo(QLatin1String(coluna));
    QVERIFY(c >= 0);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
}

// The texts of a column down the grid, in the grid's order.
QStringList colunaDaGrade(TFrmCadastro &f, const char *coluna)
{
    const ModeloTabela *m = f.DBGrid1->modelo();
    const int c = m->colunaDoCampo(QLatin1String(coluna));
    QStringList textos;
    for (int r = 0; r < m->rowCount(); ++r)
        textos << m->index(r, c).data().toString();
    return textos;
}

bool corProxima(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
}

QStringList beneficios()
{
    return AmbienteTelas::linhas(QStringLiteral(
        "SELECT EMPRESA, TIPOBENEFICIO, LEI_NUMERO, ANOLEI FROM TCEMT_PREVBENEFICIO ORDER BY EMPRESA, TIPOBENEFICIO, ANOLEI"));
}

class TstCadastroGeracoes : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

    bool beneficio(int empresa, const QString &tipo, const QVariant &ano)
    {
        return AmbienteTelas::outro(QStringLiteral("INSERT INTO TCEMT_PREVBENEFICIO (EMPRESA, TIPOBENEFICIO, "
                                                   "LEI_NUMERO, ANOLEI) VALUES (?, ?, 812, ?)"),
                                    {empresa, tipo, ano}) == QVariant(true);
    }

    int linhaDe(TFrmCadastro &f, const QString &tipo, const QVariant &ano)
    {
        const TabelaMemoria &t = f.cadeia().tabela();
        for (int i = 0; i < t.quantidade(); ++i)
            if (t.texto(i, QStringLiteral("TIPOBENEFICIO")) == tipo && t.valor(i, QStringLiteral("ANOLEI")) == ano)
                return i;
        return -1;
    }

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY(m_amb.criarReferencia());
        // Only the rows of these cases (the demo has its own).
        for (const char *t : {"TCEMT_PREVBENEFICIO", "TCEMT_PREVRECURSO", "TCEMT_INVEST_DOC"})
            QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM ") + QLatin1String(t)), QVariant(true));
        QVERIFY(beneficio(1, QStringLiteral("01-Aposentadoria"), QStringLiteral("2016")));
        QVERIFY(beneficio(1, QStringLiteral("02-Pensão"), QVariant()));
        QVERIFY(beneficio(2, QStringLiteral("02-Pensão"), QVariant()));
    }

    void cleanup() { m_amb.liberar(); }

    void textosDaGeracaoAntiga()
    {
        TFrmCadastro f(::beneficio());
        mostrar(f);
        QCOMPARE(f.BtnIncluir->objectName(), QStringLiteral("RzBitBtn1"));
        QCOMPARE(f.BtnAlterar->objectName(), QStringLiteral("RzBitBtn4"));
        QCOMPARE(f.BtnExcluir->objectName(), QStringLiteral("RzBitBtn3"));
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fecha&r"));
        f.BtnIncluir->click();
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Cancela&r"));
        QVERIFY(f.BtnFechar->isEnabled() && f.BtnConfirma->isEnabled());
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Campo Entidade Obrigatório!!!"}));
        f.BtnFechar->click();
        QVERIFY(!f.editando());
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fecha&r"));

        QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM TCEMT_PREVBENEFICIO")), QVariant(true));
        TFrmCadastro vazio(::beneficio());
        mostrar(vazio);
        vazio.BtnAlterar->click();
        vazio.BtnExcluir->click();
        QCOMPARE(m_amb.notificador.registros.size(), 2);
        QCOMPARE(m_amb.notificador.registros[0].texto, QStringLiteral("Não existem registros para alterar!!!"));
        QCOMPARE(m_amb.notificador.registros[0].titulo, QStringLiteral("Informação"));
        QCOMPARE(m_amb.notificador.registros[1].texto, QStringLiteral("Não existem registros para excluir!!!"));
        QCOMPARE(m_amb.notificador.registros[1].tipo, TipoMensagem::Informacao);
    }

    // The grid's double click is the register's Alterar: on an empty table, in the empty grid, its message of
    // the generation in the program's own box (which takes the focus), the form staying in browse. A register
    // whose double click does nothing, and a double click below the rows of a grid that has them, show
    // nothing.
    void duploCliqueNaGradeVazia_data()
    {
        QTest::addColumn<QString>("cadastro");
        QTest::addColumn<bool>("alterarNoDuploClique");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<TipoMensagem>("tipo");
        // clang-format off
        QTest::newRow("geração antiga, tabela vazia")        << "recurso"   << true  << "Não existem registros para alterar!!!" << "Informação" << TipoMensagem::Informacao;
        QTest::newRow("geração nova, tabela vazia")          << "documento" << true  << "Não há Registros para Alterar!"        << "Atenção"    << TipoMensagem::Aviso;
        QTest::newRow("duplo clique sem ação, tabela vazia") << "recurso"   << false << ""                                      << ""           << TipoMensagem::Aviso;
        QTest::newRow("abaixo das linhas")                   << "beneficio" << true  << ""                                      << ""           << TipoMensagem::Aviso;
        // clang-format on
    }

    void duploCliqueNaGradeVazia()
    {
        QFETCH(QString, cadastro);
        QFETCH(bool, alterarNoDuploClique);
        QFETCH(QString, mensagem);
        QFETCH(QString, titulo);
        QFETCH(TipoMensagem, tipo);
        DescricaoCadastro d = cadastro == u"recurso"     ? ::recurso()
                              : cadastro == u"documento" ? ::documento()
                                                         : ::beneficio();
        d.alterarNoDuploClique = alterarNoDuploClique;
        CaixasModais caixas;
        caixas.instalar(m_amb.notificador);
        TFrmCadastro f(d);
        mostrar(f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), cadastro == u"beneficio" ? 3 : 0);

        // Below the last row, where no cell is.
        QWidget *area = f.DBGrid1->viewport();
        const QPoint ponto(area->width() / 2, area->height() - 4);
        QVERIFY(!f.DBGrid1->indexAt(ponto).isValid());
        QTest::mouseDClick(area, Qt::LeftButton, {}, ponto);

        const QList<NotificadorGravador::Registro> vistos = m_amb.notificador.registros;
        QCOMPARE(m_amb.mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (!mensagem.isEmpty()) {
            QCOMPARE(vistos.first().titulo, titulo);
            QCOMPARE(vistos.first().tipo, tipo);
        }
        QCOMPARE(caixas.mostradas, int(vistos.size()));
        QCOMPARE(caixas.comFoco, caixas.mostradas);
        QVERIFY(!f.editando());
        QVERIFY(f.BtnAlterar->isEnabled() && !f.BtnConfirma->isEnabled());
        QVERIFY(f.DBGrid1->isEnabled());
    }

    // The row with a NULL year is found by its values (NULL compared as NULL); only it changes.
    void semChaveAlteraExatamenteUmaLinha()
    {
        TFrmCadastro f(::beneficio());
        mostrar(f);
        f.DBGrid1->irParaLinha(linhaDe(f, QStringLiteral("02-Pensão"), QVariant()));
        QCOMPARE(f.cadeia().tabela().inteiro(f.cadeia().tabela().atual(), QStringLiteral("EMPRESA")), 1);
        f.BtnAlterar->click();
        digitar(edit(f, "ANOLEI"), QStringLiteral("2016"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QVERIFY(!f.editando());
        QCOMPARE(beneficios(), QStringList({"1|01-Aposentadoria|812|2016", "1|02-Pensão|812|2016",
                                            "2|02-Pensão|812|<null>"}));
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // Two rows with the same values: the update would touch both, so it fails and nothing changes.
    void semChaveDuasLinhasIguaisRecusa()
    {
        QVERIFY(beneficio(2, QStringLiteral("02-Pensão"), QVariant()));
        TFrmCadastro f(::beneficio());
        mostrar(f);
        const TabelaMemoria &t = f.cadeia().tabela();
        int linha = -1;
        for (int i = 0; i < t.quantidade() && linha < 0; ++i)
            if (t.inteiro(i, QStringLiteral("EMPRESA")) == 2)
                linha = i;
        f.DBGrid1->irParaLinha(linha);
        f.BtnAlterar->click();
        digitar(edit(f, "ANOLEI"), QStringLiteral("2016"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Erro ao Gravar o Regitro!!!"}));
        QVERIFY(f.editando());
        QVERIFY(!m_amb.dm().emTransacao());
        QCOMPARE(beneficios(), QStringList({"1|01-Aposentadoria|812|2016", "1|02-Pensão|812|<null>",
                                            "2|02-Pensão|812|<null>", "2|02-Pensão|812|<null>"}));
        f.BtnFechar->click();
        QCOMPARE(f.cadeia().tabela().alteracoesPendentes(), 0);
    }

    // After a refused save, Cancelar; then a delete of another row: the refused change is not applied.
    void recusaCancelaEExcluiOutra()
    {
        QVERIFY2(m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Recusado'"),
                            QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                            QStringLiteral("CREATE TRIGGER T_RECUSA FOR TCEMT_PREVBENEFICIO BEFORE UPDATE AS BEGIN "
                                           "EXCEPTION E_RECUSA; END")}),
                 qPrintable(m_amb.motivo));
        TFrmCadastro f(::beneficio());
        mostrar(f);
        f.DBGrid1->irParaLinha(linhaDe(f, QStringLiteral("02-Pensão"), QVariant()));
        f.BtnAlterar->click();
        // The type is kept: 01-Aposentadoria with 2016 would be the twin of another row, refused before the
        // database sees it.
        digitar(edit(f, "ANOLEI"), QStringLiteral("2016"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Erro ao Gravar o Regitro!!!"}));
        f.BtnFechar->click();
        QVERIFY(!f.editando());
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), 3);

        f.DBGrid1->irParaLinha(linhaDe(f, QStringLiteral("01-Aposentadoria"), QStringLiteral("2016")));
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Deseja realmente Excluir o Registro?", "Registro Excluído com Sucesso!!!"}));
        QCOMPARE(beneficios(), QStringList({"1|02-Pensão|812|<null>", "2|02-Pensão|812|<null>"}));
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // A register whose chain explains refused rows: Tratar_Erro's explanation, then the form's message.
    void recusaExplicadaPorTratarErro()
    {
        QVERIFY2(m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'violation of PRIMARY or UNIQUE KEY "
                                           "constraint \"PK_TCEMT_PREVBENEFICIO\"'"),
                            QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                            QStringLiteral("CREATE TRIGGER T_RECUSA FOR TCEMT_PREVBENEFICIO BEFORE INSERT AS BEGIN "
                                           "EXCEPTION E_RECUSA; END")}),
                 qPrintable(m_amb.motivo));
        DescricaoCadastro d = ::beneficio();
        d.explicarErros = true;
        TFrmCadastro f(d);
        mostrar(f);
        f.BtnIncluir->click();
        digitar(edit(f, "EMPRESA"), QStringLiteral("1"));
        qobject_cast<QComboBox *>(f.controle(QStringLiteral("TIPOBENEFICIO")))->setCurrentIndex(1);
        digitar(edit(f, "LEI_NUMERO"), QStringLiteral("812"));
        digitar(edit(f, "ANOLEI"), QStringLiteral("2016"));
        f.BtnConfirma->click();
        const QStringList m = m_amb.mensagens();
        QCOMPARE(m.size(), 2);
        QVERIFY2(m[0].contains(QStringLiteral("Violação de Chave Primária")), qPrintable(m[0]));
        QCOMPARE(m[1], QStringLiteral("Erro ao Gravar o Regitro!!!"));
        QVERIFY(f.editando());
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // The first click on a title sorts ascending, the next one on it descending; the first row becomes
    // current.
    void tituloOrdenaAscendenteEDescendente()
    {
        QVERIFY(beneficio(1, QStringLiteral("01-Aposentadoria"), QStringLiteral("2010")));
        TFrmCadastro f(beneficioOrdenado());
        mostrar(f);
        const QStringList lidos = colunaDaGrade(f, "ANOLEI");
        QCOMPARE(lidos.size(), 4);
        f.DBGrid1->irParaLinha(3);
        clicarTitulo(f, "ANOLEI");
        QCOMPARE(colunaDaGrade(f, "ANOLEI"), QStringList({"", "", "2010", "2016"}));
        QCOMPARE(f.cadeia().tabela().atual(), 0);
        QCOMPARE(f.DBGrid1->currentIndex().row(), 0);
        clicarTitulo(f, "ANOLEI");
        QCOMPARE(colunaDaGrade(f, "ANOLEI"), QStringList({"2016", "2010", "", ""}));
        QCOMPARE(edit(f, "ANOLEI")->text(), QStringLiteral("2016")); // the panel shows the first row
        // Another column starts ascending.
        clicarTitulo(f, "EMPRESA");
        QCOMPARE(colunaDaGrade(f, "EMPRESA"), QStringList({"1", "1", "1", "2"}));
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // In a sorted grid the altered row moves when its sorted column changes; every field goes to that
    // row, and the table read again after the save keeps the order.
    void alteracaoNaGradeOrdenada()
    {
        QVERIFY(beneficio(1, QStringLiteral("01-Aposentadoria"), QStringLiteral("2010")));
        TFrmCadastro f(beneficioOrdenado());
        mostrar(f);
        clicarTitulo(f, "EMPRESA");
        f.DBGrid1->irParaLinha(linhaDe(f, QStringLiteral("01-Aposentadoria"), QStringLiteral("2016")));
        f.BtnAlterar->click();
        clicarTitulo(f, "ANOLEI"); // the grid is locked while editing: no sort
        digitar(edit(f, "EMPRESA"), QStringLiteral("2"));
        qobject_cast<QComboBox *>(f.controle(QStringLiteral("TIPOBENEFICIO")))->setCurrentIndex(1);
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(beneficios(), QStringList({"1|01-Aposentadoria|812|2010", "1|02-Pensão|812|<null>",
                                            "2|02-Pensão|812|<null>", "2|02-Pensão|812|2016"}));
        QCOMPARE(colunaDaGrade(f, "EMPRESA"), QStringList({"1", "1", "2", "2"}));
        clicarTitulo(f, "EMPRESA");
        QCOMPARE(colunaDaGrade(f, "EMPRESA"), QStringList({"2", "2", "1", "1"}));
    }

    // A register that does not sort by its titles leaves the grid as read.
    void semOrdenacaoIgnoraTitulo()
    {
        TFrmCadastro f(::beneficio());
        mostrar(f);
        const QStringList lidos = colunaDaGrade(f, "TIPOBENEFICIO");
        f.DBGrid1->irParaLinha(2);
        clicarTitulo(f, "TIPOBENEFICIO");
        clicarTitulo(f, "TIPOBENEFICIO");
        QCOMPARE(colunaDaGrade(f, "TIPOBENEFICIO"), lidos);
        QVERIFY(f.cadeia().tabela().camposOrdem().isEmpty());
        QCOMPARE(f.DBGrid1->currentIndex().row(), 2);
    }

    // Both generations: the caption, and the title in white bold on a band from #53A6A7 to black.
    void faixaDoTitulo()
    {
        for (const DescricaoCadastro &d : {::beneficio(), ::documento()}) {
            TFrmCadastro f(d);
            mostrar(f);
            QCOMPARE(f.windowTitle(), QStringLiteral("TCE - MT"));
            QCOMPARE(f.LblTitulo->text(), d.titulo);
            QVERIFY(f.LblTitulo->isVisible());
            QVERIFY(f.LblTitulo->font().bold());
            QCOMPARE(f.LblTitulo->palette().color(QPalette::WindowText), QColor(Qt::white));
            const QImage faixa = f.LblTitulo->grab().toImage();
            const int meio = faixa.height() / 2;
            QVERIFY2(corProxima(faixa.pixelColor(1, meio), QColor(0x53, 0xA6, 0xA7)),
                     qPrintable(faixa.pixelColor(1, meio).name()));
            QVERIFY2(corProxima(faixa.pixelColor(faixa.width() - 2, meio), Qt::black),
                     qPrintable(faixa.pixelColor(faixa.width() - 2, meio).name()));
        }
    }

    void leiComAspaNaoExiste()
    {
        TFrmCadastro f(::beneficio());
        mostrar(f);
        f.BtnIncluir->click();
        digitar(edit(f, "EMPRESA"), QStringLiteral("1"));
        qobject_cast<QComboBox *>(f.controle(QStringLiteral("TIPOBENEFICIO")))->setCurrentIndex(1);
        digitar(edit(f, "LEI_NUMERO"), QStringLiteral("812"));
        digitar(edit(f, "ANOLEI"), QStringLiteral("16'")); // the column takes four characters
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!"}));
        QCOMPARE(QApplication::focusWidget(), f.controle(QStringLiteral("LEI_NUMERO")));
        digitar(edit(f, "ANOLEI"), QStringLiteral("2016"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(beneficios().size(), 4);
    }

    void entidadeComAspaAbreLocEmpresa()
    {
        TFrmCadastro f(::beneficio());
        mostrar(f);
        f.BtnIncluir->click();
        QLineEdit *e = edit(f, "EMPRESA");
        digitar(e, QStringLiteral("x'"));
        e->setFocus();
        bool abriu = false;
        AmbienteTelas::quandoAbrir<TFrmLocEmpresa>([&abriu](TFrmLocEmpresa *d) {
            abriu = true;
            d->reject();
        });
        f.controle(QStringLiteral("TIPOBENEFICIO"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(abriu);
        // Cancelled: the typed code stays.
        QCOMPARE(e->text(), QStringLiteral("x'"));
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    void dataSoComMascaraEhBranco()
    {
        TFrmCadastro f(::recurso());
        mostrar(f);
        f.BtnIncluir->click();
        digitar(edit(f, "EMPRESA"), QStringLiteral("1"));
        digitar(edit(f, "TIPOENTIDADE"), QStringLiteral("1"));
        digitar(edit(f, "TIPORECURSO"), QStringLiteral("2"));
        digitar(edit(f, "MES"), QStringLiteral("03"));
        digitar(edit(f, "UGCODIGO"), QStringLiteral("0201"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Campo Data Obrigatório!!!"}));
        QCOMPARE(QApplication::focusWidget(), f.controle(QStringLiteral("DATA")));
        digitar(edit(f, "DATA"), QStringLiteral("15032017"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral("SELECT EMPRESA, MES, DATA FROM TCEMT_PREVRECURSO")),
                 QStringList({"1|03|2017-03-15"}));
    }

    // A stored code is shown by the item that begins with it, also when the list has gaps.
    void listaPorCodigoInicial()
    {
        QCOMPARE(AmbienteTelas::outro(QStringLiteral(
                     "INSERT INTO TCEMT_INVEST_DOC (CODIGO, CODIGOINVEST, TIPODOC, DATADOC, NUMDOC) "
                     "VALUES (0, 1, 3, '2017-03-15', '7')")),
                 QVariant(true));
        TFrmCadastro f(::documento());
        mostrar(f);
        auto *tipo = qobject_cast<QComboBox *>(f.controle(QStringLiteral("TIPODOC")));
        QCOMPARE(tipo->currentText(), QStringLiteral("3 - Parecer"));
        f.BtnAlterar->click();
        tipo->setCurrentIndex(0);
        f.BtnConfirma->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral("SELECT TIPODOC, NUMDOC FROM TCEMT_INVEST_DOC")),
                 QStringList({"1|7"}));
        QCOMPARE(tipo->currentText(), QStringLiteral("1 - Política de Investimentos"));
    }

    void anexoCopiadoParaNotas()
    {
        const QString pdf = m_amb.pasta() + QStringLiteral("escolhido.pdf");
        {
            QFile arquivo(pdf);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            arquivo.write("%PDF-1.4");
        }
        TFrmCadastro f(::documento());
        mostrar(f);
        QVERIFY(f.BtnArq && !f.BtnArq->isEnabled());
        f.BtnIncluir->click();
        QVERIFY(f.BtnArq->isEnabled());
        f.anexarArquivo(pdf);
        QCOMPARE(m_amb.mensagens(), QStringList({"Necessário informar o Numero do Documento primeiramente."}));
        digitar(edit(f, "NUMDOC"), QStringLiteral("12"));
        f.anexarArquivo(pdf);
        QCOMPARE(m_amb.mensagens(), QStringList({"Necessário informar a Data do Documento primeiramente."}));
        digitar(edit(f, "DATADOC"), QStringLiteral("15032017"));

        // A number whose name does not fit NOMEARQ: refused, nothing copied, nothing written.
        digitar(edit(f, "NUMDOC"), QStringLiteral("1234567890"));
        f.anexarArquivo(pdf);
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        QCOMPARE(m_amb.notificador.registros[0].tipo, TipoMensagem::Erro);
        m_amb.mensagens();
        QVERIFY(edit(f, "NOMEARQ")->text().isEmpty());

        digitar(edit(f, "NUMDOC"), QStringLiteral("12"));
        f.anexarArquivo(pdf);
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(edit(f, "NOMEARQ")->text(), QStringLiteral("INV201703_00012.PDF"));
        QFile copia(m_amb.pasta() + QStringLiteral("ARQ2017/NOTAS/INV201703_00012.PDF"));
        QVERIFY2(copia.exists(), qPrintable(f.pastaNotas()));
        QVERIFY(copia.open(QIODevice::ReadOnly));
        QCOMPARE(copia.readAll(), QByteArray("%PDF-1.4"));
        QCOMPARE(QDir(m_amb.pasta() + QStringLiteral("ARQ2017/NOTAS")).entryList(QDir::Files).size(), 1);
    }
};

} // namespace

QTEST_MAIN(TstCadastroGeracoes)
#include "tst_cadastrogeracoes.moc"
