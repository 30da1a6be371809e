// The registers of menu branch "15.00 - Documentos" on a copy of the template database. Miscellaneous
// documents: the warning and the next code at Incluir, the checks of Confirmar in their order, the
// publication date checked as a date, the report period by document type, good rows saved (a quote in the
// typed text), read back and deleted, a code taken meanwhile and a refused delete with nothing lost, the
// load kind closed on Alterar and the fields that open by load kind and publication type. Document models:
// the rows of each area, the court type shown and stored by code, "00" emptying it, the situation list.
#include "AmbienteTelas.h"
#include "ApoioRegistros.h"
#include "CadeiaDados.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "UDocumentosDiversos.h"
#include "UListaManual.h"
#include "UParamDocumento.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace
{

const QString INFO = QStringLiteral(
    "==> ATENÇÃO\n\nA inserção destes registros são feitas automaticamente pelo gerador.\n\nPara inclusões "
    "manuais faça-o com cautela, pois este lançamento poderá gerar inconsistência na validação.");

// The documents other than the demo's (CODIGO 1), as another user.
QStringList documentos()
{
    return AmbienteTelas::linhas(QStringLiteral(
        "SELECT CODIGO, DD_NUMERO, DD_EXERCICIO, DD_MESCOMPETENCIA, TDD_CODIGO, DD_NOMEARQPDF, TIPO, "
        "DATA_TEMP, "
        "LCPUBL_CODIGO, DDP_LOCALPUBLICACAO, DDP_DATAPUBLICACAO, DDP_NOMEARQPDF, MES, DDP_TIPOPUBLICACAO, "
        "DDP_NUMDIARIO, DDP_PAGINA, TRIM(TIPO_PERIODO), TRIM(NRO_PERIODO) FROM TCEMT_DOCDIVERSOS WHERE "
        "CODIGO <> 1 ORDER BY 1"));
}

QStringList modelos()
{
    return AmbienteTelas::linhas(
        QStringLiteral("SELECT CODIGO, CODIGO_TCE, SITUACAOTCE FROM MODELO_RTF ORDER BY CODIGO"));
}

// Only the models of this test: the demonstration's contract files bring models of their own.
QVariant semModelosDosContratos()
{
    return AmbienteTelas::outro(QStringLiteral("DELETE FROM MODELO_RTF WHERE CODIGO > 4"));
}

class TstDocumentosDiversos : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        // Only the demonstration's first document: the others belong to the generator tests' loads.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM TCEMT_DOCDIVERSOS WHERE CODIGO > 1")), QVariant(true));
        QVERIFY(m_amb.criarReferencia(
            {{QStringLiteral("TIPO_DOCUMENTO_DIVERSO.XML"), tabela("TDD_CODIGO", "TDD_DESCRICAO",
                                                                   {{1, QStringLiteral("POLÍTICA")},
                                                                    {107, QStringLiteral("RREO")},
                                                                    {108, QStringLiteral("RGF")},
                                                                    {109, QStringLiteral("AUDIÊNCIA")}})},
             {QStringLiteral("LOCAL_PUBLICACAO.XML"),
              tabela("LCPUBL_CODIGO", "LCPUBL_DESCRICAO",
                     {{1, QStringLiteral("DIÁRIO OFICIAL")}, {12, QStringLiteral("SÍTIO")}})},
             {QStringLiteral("PROC_LICIT_TIPO_DOCUMENTO.XML"),
              tabela("PLICTDOC_CODIGO", "PLICTDOC_DESCRICAO",
                     {{1, QStringLiteral("EDITAL")},
                      {2, QStringLiteral("AVISO DE LICITAÇÃO")},
                      {5, QStringLiteral("TERMO DE ADJUDICAÇÃO")}})}}));
    }

    void cleanup() { m_amb.liberar(); }

    void abre()
    {
        const auto forms = formsManuais();
        for (const char *classe :
             {"TFrmDocumentosDiversos", "TFrmParamDocumento", "TFrmParamDocumentoContrato"}) {
            QVERIFY2(forms.contains(QLatin1String(classe)), classe);
            std::unique_ptr<QDialog> f(forms.value(QLatin1String(classe))(nullptr));
            QCOMPARE(f->metaObject()->className(), classe);
        }
        TFrmDocumentosDiversos f;
        mostrar(f);
        QCOMPARE(f.LblTitulo->text(), QStringLiteral("Documentos Diversos"));
        QCOMPARE(f.BtnAlterar->objectName(), QStringLiteral("BTNALTERA"));
        QCOMPARE(f.BtnExcluir->objectName(), QStringLiteral("RzBitBtn3"));
        QStringList titulos;
        const ModeloTabela *m = f.DBGrid1->modelo();
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos.join(QLatin1Char('|')),
                 QStringLiteral(
                     "CODIGO|Nº Sequencial Doc.|Exercicio|Mês|Mês Compet.|Tipo de Docto.|Nome do Arquivo "
                     "PDF|Tipo Gerado|Data do Tempestivo|LCPUBL_CODIGO|DDP_LOCALPUBLICACAO|"
                     "DDP_DATAPUBLICACAO|DDP_NOMEARQPDF"));
        QCOMPARE(itens(f.ComboTipoDoc),
                 QStringList({"001 - POLÍTICA", "107 - RREO", "108 - RGF", "109 - AUDIÊNCIA"}));
        QCOMPARE(itens(f.ComboTipoLocalPub), QStringList({"1 - DIÁRIO OFICIAL", "12 - SÍTIO"}));
        QCOMPARE(f.ComboTipo->count(), 9);
        QCOMPARE(f.ComboTipo->itemText(8), QStringLiteral("CARGA DE ENVIO IMEDIATO"));
        // The demo's document shows its entries by code.
        QCOMPARE(f.ComboTipoDoc->currentText(), QStringLiteral("107 - RREO"));
        QCOMPARE(f.ComboTipoLocalPub->currentText(), QStringLiteral("1 - DIÁRIO OFICIAL"));
        QCOMPARE(f.textoControle(QStringLiteral("TIPO_PERIODO")), QStringLiteral("Bim"));
        QCOMPARE(f.textoControle(QStringLiteral("NRO_PERIODO")), QStringLiteral("1"));
        QVERIFY(m_amb.mensagens().isEmpty());
        // The stored document passes the checks again as it is.
        f.BtnAlterar->click();
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QVERIFY(!f.editando());
    }

    void confirmar_data()
    {
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QStringList>("linhas");
        // Fields:
        // DD_NUMERO|CODIGO|DD_EXERCICIO|MES|DD_NOMEARQPDF|TIPO|DATA_TEMP|TDD_CODIGO|DD_MESCOMPETENCIA|
        // TIPO_PERIODO|NRO_PERIODO|LCPUBL_CODIGO|DDP_LOCALPUBLICACAO|DDP_DATAPUBLICACAO|DDP_NOMEARQPDF|
        // DDP_TIPOPUBLICACAO|DDP_NUMDIARIO|DDP_PAGINA. foco "*": the database refused the row; empty: saved.
        // The load kind, which the form does not check, is required by the register's dataset: its message
        // before anything is saved.
        // clang-format off
        QTest::newRow("nome do pdf")    << "" << "Campo \"Nome do Arquivo PDF\" Obrigatório!!!" << "DBEdit5" << QStringList();
        QTest::newRow("número")         << "||||DD_201701_00002.pdf" << "Campo \"Nº Sequencial do Documento\" Obrigatório!!!" << "DBEdit2" << QStringList();
        QTest::newRow("tipo doc")       << "2/2017||||DD.pdf" << "Campo \"Tipo de Documento\" Obrigatório!!!" << "ComboTipoDoc" << QStringList();
        QTest::newRow("local")          << "2/2017||||DD.pdf|||001 - POLÍTICA" << "Campo \"Tipo de Documento de Publicação\" Obrigatório!!!" << "ComboTipoLocalPub" << QStringList();
        QTest::newRow("diário")         << "2/2017||||DD.pdf|||001 - POLÍTICA||||1 - DIÁRIO OFICIAL||||2 - DOE – Diário Oficial do MT" << "Campo \"Numero do Diário/Jornal\" Obrigatório!!!" << "DBEdit9" << QStringList();
        QTest::newRow("página")         << "2/2017||||DD.pdf|||001 - POLÍTICA||||1 - DIÁRIO OFICIAL||||2 - DOE – Diário Oficial do MT|77" << "Campo \"Número da Página\" Obrigatório!!!" << "DBEdit10" << QStringList();
        QTest::newRow("exercício")      << "2/2017||||DD.pdf|||001 - POLÍTICA||||1 - DIÁRIO OFICIAL||||5 - Outros" << "Campo \"Exercicio\" Obrigatório!!!" << "DBEdit3" << QStringList();
        QTest::newRow("mês")            << "2/2017||2017||DD.pdf|||001 - POLÍTICA||||1 - DIÁRIO OFICIAL" << "Campo \"Mes\" Obrigatório!!!" << "DBEdit4" << QStringList();
        QTest::newRow("competência")    << "2/2017||2017|01|DD.pdf|||001 - POLÍTICA||||1 - DIÁRIO OFICIAL" << "Campo \"Mes Competência\" Obrigatório!!!" << "DBEdit6" << QStringList();
        QTest::newRow("data inválida")  << "2/2017||2017|01|DD.pdf|||001 - POLÍTICA|1|||1 - DIÁRIO OFICIAL||31022017" << "Campo \"Data da Publicação\" Inválido: informe a data como DD/MM/AAAA!!!" << "DBDataPublicacao" << QStringList();
        QTest::newRow("data incompleta") << "2/2017||2017|01|DD.pdf|||001 - POLÍTICA|1|||1 - DIÁRIO OFICIAL||2703" << "Campo \"Data da Publicação\" Inválido: informe a data como DD/MM/AAAA!!!" << "DBDataPublicacao" << QStringList();
        QTest::newRow("109 quadrim. 4") << "2/2017||2017|01|DD.pdf|||109 - AUDIÊNCIA|1|Qua|4|1 - DIÁRIO OFICIAL" << "Para Tipo de Documento \"RREO\" informar Quadrimestres (1,2 ou 3)." << "ComboNroPeriodo" << QStringList();
        QTest::newRow("108 semestre 3") << "2/2017||2017|01|DD.pdf|||108 - RGF|1|Sem|3|1 - DIÁRIO OFICIAL" << "Para Tipo de Período Semestre, informar Semestre (1 ou 2)." << "ComboNroPeriodo" << QStringList();
        QTest::newRow("107 sem bim.")   << "2/2017||2017|01|DD.pdf|||107 - RREO|1|Qua|1|1 - DIÁRIO OFICIAL" << "Para Tipo de Documento \"107\" informar Tipo de Período Bimestre." << "ComboTipoPeriodo" << QStringList();
        QTest::newRow("001 com número") << "2/2017||2017|01|DD.pdf|||001 - POLÍTICA|1||1|1 - DIÁRIO OFICIAL" << "Para esse Tipo de Documento, Número do Período não deve ser informado." << "ComboNroPeriodo" << QStringList();
        QTest::newRow("sem tipo gerado") << "2/2017||2017|01|DD.pdf|||001 - POLÍTICA|1|||1 - DIÁRIO OFICIAL" << "O Campo 'TIPO' deve ser preenchido!!" << "ComboTipo" << QStringList();
        QTest::newRow("108 grava")      << "00000000002/2017||2017|01|DD_201701_00002.pdf|CARGA MENSAL||108 - RGF|1|Qua|3|12 - SÍTIO|JORNAL D'OESTE|27032017|DDP_201701_00002.pdf|1 - DOC - Diário Oficial de Contas|10'24|12"
                                        << "Registro Gravado com Sucesso!!!" << "" << QStringList{"2|00000000002/2017|2017|1|108|DD_201701_00002.pdf|CARGA MENSAL|<null>|12|JORNAL D'OESTE|27/03/2017|DDP_201701_00002.pdf|01|1|10'24|12|Qua|3"};
        QTest::newRow("outros grava")   << "00000000003/2017||2017|02|DD_201702_00003.pdf|CARGA DE ENVIO IMEDIATO|15022017|001 - POLÍTICA|2|||1 - DIÁRIO OFICIAL||||5 - Outros"
                                        << "Registro Gravado com Sucesso!!!" << "" << QStringList{"2|00000000003/2017|2017|2|1|DD_201702_00003.pdf|CARGA DE ENVIO IMEDIATO|2017-02-15|1|<null>|<null>|<null>|02|5|<null>|<null>|<null>|<null>"};
        // clang-format on
    }
    void confirmar()
    {
        QFETCH(QString, valores);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        QFETCH(QStringList, linhas);
        TFrmDocumentosDiversos f;
        mostrar(f);
        f.BtnIncluir->click();
        QCOMPARE(m_amb.mensagens(), QStringList{INFO});
        QCOMPARE(focado(), QStringLiteral("DBEdit2"));
        QCOMPARE(f.textoControle(QStringLiteral("CODIGO")), QStringLiteral("2"));
        preencherEmOrdem(f, valores);
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList{mensagem});
        QCOMPARE(f.editando(), !foco.isEmpty());
        if (!foco.isEmpty() && foco != u"*")
            QCOMPARE(focado(), foco);
        QCOMPARE(documentos(), linhas);
        QVERIFY(!m_amb.dm().emTransacao());
        if (linhas.isEmpty()) {
            f.BtnFechar->click();
            QVERIFY(!f.editando());
            QCOMPARE(f.cadeia().tabela().alteracoesPendentes(), 0);
            QCOMPARE(f.DBGrid1->modelo()->rowCount(), 1);
            return;
        }
        const TabelaMemoria &t = f.cadeia().tabela();
        QCOMPARE(t.quantidade(), 2);
        f.DBGrid1->irParaLinha(t.localizar(QStringLiteral("CODIGO"), 2));
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Deseja realmente Excluir o Registro?", "Registro Excluído com Sucesso!!!"}));
        QVERIFY(documentos().isEmpty());
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), 1);
    }

    // On a database whose TIPO allows NULL the document would be stored without its load kind: the
    // dataset's message comes before anything is saved, the list focused, and nothing is stored.
    void tipoGeradoComColunaNula()
    {
        QVERIFY2(m_amb.ddl({QStringLiteral("ALTER TABLE TCEMT_DOCDIVERSOS ALTER TIPO DROP NOT NULL")}),
                 qPrintable(m_amb.motivo));
        TFrmDocumentosDiversos f;
        mostrar(f);
        f.BtnIncluir->click();
        preencherEmOrdem(f, QStringLiteral("2/2017||2017|01|DD.pdf|||001 - POLÍTICA|1|||1 - DIÁRIO OFICIAL"));
        m_amb.mensagens();
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"O Campo 'TIPO' deve ser preenchido!!"}));
        QVERIFY(f.editando());
        QCOMPARE(focado(), QStringLiteral("ComboTipo"));
        QVERIFY(documentos().isEmpty());
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // The next code is the highest plus 1 (1 for an empty table); a code another user took meanwhile makes
    // the save fail with the register's error, the row kept in the editing look.
    void proximoCodigo()
    {
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM TCEMT_DOCDIVERSOS")), QVariant(true));
        TFrmDocumentosDiversos f;
        mostrar(f);
        f.BtnIncluir->click();
        QCOMPARE(f.textoControle(QStringLiteral("CODIGO")), QStringLiteral("1"));
        preencherEmOrdem(
            f, QStringLiteral("00000000001/2017||2017|01|DD.pdf|CARGA MENSAL||001 - POLÍTICA|1|||1 - "
                              "DIÁRIO OFICIAL"));
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral(
                "INSERT INTO TCEMT_DOCDIVERSOS (CODIGO, DD_NUMERO, DD_EXERCICIO, DD_MESCOMPETENCIA, TIPO) "
                "VALUES (1, 'OUTRO', '2017', 1, 'CARGA MENSAL')")),
            QVariant(true));
        m_amb.mensagens();
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Erro ao Gravar o Regitro!!!"}));
        QVERIFY(f.editando());
        QCOMPARE(f.textoControle(QStringLiteral("DD_NUMERO")), QStringLiteral("00000000001/2017"));
        QVERIFY(!m_amb.dm().emTransacao());
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral("SELECT DD_NUMERO FROM TCEMT_DOCDIVERSOS")),
                 QStringList({"OUTRO"}));
    }

    // A delete the database refuses: its message, and the row back with nothing pending.
    void exclusaoRecusada()
    {
        QVERIFY2(m_amb.ddl({QStringLiteral("CREATE EXCEPTION E_RECUSA 'Recusado'"),
                            QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO PUBLIC"),
                            QStringLiteral("CREATE TRIGGER T_RECUSA FOR TCEMT_DOCDIVERSOS BEFORE DELETE AS "
                                           "BEGIN EXCEPTION E_RECUSA; END")}),
                 qPrintable(m_amb.motivo));
        TFrmDocumentosDiversos f;
        mostrar(f);
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList({"Deseja realmente Excluir o Registro?", "Erro ao Excluir o Regitro!!!"}));
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), 1);
        QCOMPARE(f.cadeia().tabela().alteracoesPendentes(), 0);
        QCOMPARE(AmbienteTelas::linhas(QStringLiteral("SELECT CODIGO FROM TCEMT_DOCDIVERSOS")),
                 QStringList({"1"}));
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // Alterar keeps the load kind closed; the sending date opens only for the immediate-delivery load and
    // the gazette fields only for the publication types 1 to 4.
    void camposQueAbrem()
    {
        TFrmDocumentosDiversos f;
        mostrar(f);
        f.BtnAlterar->click();
        QCOMPARE(focado(), QStringLiteral("DBEdit2"));
        QVERIFY(!f.ComboTipo->isEnabled());
        QVERIFY(!f.DBDataTemp->isEnabled());
        QCOMPARE(f.ComboTipoPublic->currentText(), QStringLiteral("1 - DOC - Diário Oficial de Contas"));
        QVERIFY(f.controle(QStringLiteral("DDP_NUMDIARIO"))->isEnabled());
        f.ComboTipoPublic->setCurrentIndex(4);
        QVERIFY(!f.controle(QStringLiteral("DDP_NUMDIARIO"))->isEnabled());
        QVERIFY(!f.controle(QStringLiteral("DDP_PAGINA"))->isEnabled());
        f.BtnFechar->click();
        QVERIFY(!f.editando());
        f.BtnIncluir->click();
        m_amb.mensagens();
        QVERIFY(f.ComboTipo->isEnabled());
        QCOMPARE(f.ComboTipo->currentIndex(), -1);
        QVERIFY(!f.DBDataTemp->isEnabled());
        QVERIFY(!f.controle(QStringLiteral("DDP_NUMDIARIO"))->isEnabled());
        f.ComboTipo->setCurrentIndex(8);
        QVERIFY(f.DBDataTemp->isEnabled());
        f.ComboTipo->setCurrentIndex(2);
        QVERIFY(!f.DBDataTemp->isEnabled());
    }

    // The models of each area; the court type shown by its code (a code the court table lacks, as stored);
    // Alterar and Confirmar without a choice keep it, also a code the table lacks; "00" empties it; the
    // procurement situation is stored as its number.
    void parametrosLicitacao()
    {
        QCOMPARE(semModelosDosContratos(), QVariant(true));
        TFrmParamDocumento f;
        mostrar(f);
        QVERIFY(!f.BtnIncluir->isVisible() && !f.BtnExcluir->isVisible());
        QCOMPARE(f.BtnAlterar->objectName(), QStringLiteral("BTNALTERA"));
        QCOMPARE(f.LblTitulo->text(), QStringLiteral("Parametrização dos Documentos para Licitação"));
        QCOMPARE(itens(f.ComboCodigoTCE),
                 QStringList({"00 - Nenhum (Deixar vazio)", "01 - EDITAL", "02 - AVISO DE LICITAÇÃO",
                              "05 - TERMO DE ADJUDICAÇÃO"}));
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), 3); // the contract model is not listed
        QCOMPARE(f.ComboCodigoTCE->currentText(), QStringLiteral("02 - AVISO DE LICITAÇÃO"));
        f.DBGrid1->irParaLinha(1);
        QCOMPARE(f.ComboCodigoTCE->currentText(), QStringLiteral("05 - TERMO DE ADJUDICAÇÃO"));
        f.DBGrid1->irParaLinha(2);
        QCOMPARE(f.ComboCodigoTCE->currentText(), QStringLiteral("6")); // code 6 is not in the court table
        QCOMPARE(f.ComboCodigoTCE->count(), 5);

        f.DBGrid1->irParaLinha(1);
        QCOMPARE(f.ComboCodigoTCE->count(), 4);
        f.BtnAlterar->click();
        QCOMPARE(focado(), QStringLiteral("ComboCodigoTCE"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(modelos(), QStringList({"1|2|1", "2|5|5", "3|6|<null>", "4|1|<null>"}));

        // The situation changed, the court type left as shown: code 6 stays.
        f.DBGrid1->irParaLinha(2);
        f.BtnAlterar->click();
        auto *situacao = qobject_cast<QComboBox *>(f.controle(QStringLiteral("SITUACAOTCE")));
        situacao->setCurrentIndex(situacao->findText(QStringLiteral("13- Reabertura de Licitação Suspensa")));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(modelos(), QStringList({"1|2|1", "2|5|5", "3|6|13", "4|1|<null>"}));
        QCOMPARE(f.ComboCodigoTCE->currentText(), QStringLiteral("6"));

        f.DBGrid1->irParaLinha(0);
        f.BtnAlterar->click();
        f.ComboCodigoTCE->setCurrentIndex(0);
        situacao->setCurrentIndex(situacao->findText(QStringLiteral("13- Reabertura de Licitação Suspensa")));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(modelos(), QStringList({"1|<null>|13", "2|5|5", "3|6|13", "4|1|<null>"}));
        QCOMPARE(f.ComboCodigoTCE->currentText(), QStringLiteral("00 - Nenhum (Deixar vazio)"));
        QVERIFY(!m_amb.dm().emTransacao());
    }

    void parametrosContrato()
    {
        QCOMPARE(semModelosDosContratos(), QVariant(true));
        {
            TFrmParamDocumentoContrato f;
            mostrar(f);
            QCOMPARE(f.DBGrid1->modelo()->rowCount(), 1);
            QCOMPARE(f.ComboCodigoTCE->currentText(), QStringLiteral("01 - Contrato"));
            QVERIFY(!f.controle(QStringLiteral("SITUACAOTCE")));
            f.BtnAlterar->click();
            f.ComboCodigoTCE->setCurrentIndex(
                f.ComboCodigoTCE->findText(QStringLiteral("08 - Fiscal de Contrato")));
            f.BtnConfirma->click();
            QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
            QCOMPARE(modelos().last(), QStringLiteral("4|8|<null>"));
            // Cancelar drops the choice.
            f.BtnAlterar->click();
            f.ComboCodigoTCE->setCurrentIndex(2);
            f.BtnFechar->click();
            QCOMPARE(f.ComboCodigoTCE->currentText(), QStringLiteral("08 - Fiscal de Contrato"));
            QCOMPARE(modelos().last(), QStringLiteral("4|8|<null>"));
        }
        // The chain lists every model again for its next reader.
        CadeiaDados &c = m_amb.dm().cadeia(QStringLiteral("CdsModelo"));
        QCOMPARE(c.comando(), c.descricao().comando);
    }
};

} // namespace

QTEST_MAIN(TstDocumentosDiversos)
#include "tst_documentosdiversos.moc"
