// As descrições dos cadastros de estimativas, bancos, controle interno, responsáveis e consórcios: cada
// uma sobre a cadeia da sua tabela, com a política de chave que a cadeia declara, os campos que cada
// cadastro exige na ordem das conferências (coluna:controle:tipo:mensagem) e se o duplo clique na grade
// é o seu Alterar.
#include "CadastrosConsorcio.h"
#include "CadastrosControleInterno.h"
#include "CadastrosLRFBancos.h"
#include "CadastrosResponsaveis.h"
#include "CadeiaDados.h"

#include <QTest>

namespace {

// A column of the data tables. Qt registers the type on first use: no Q_DECLARE_METATYPE, which two files
// of the folder's executable would otherwise both declare.
using Descricao = const DescricaoCadastro &(*)();

// Turns the control kind into the word used in the expected texts. Only three kinds have a word of
// their own.
QString tipoControle(TipoControleCadastro t)
{
    switch (t) {
    case TipoControleCadastro::Texto:
        return QStringLiteral("texto");
    case TipoControleCadastro::Mascara:
        return QStringLiteral("mascara");
    case TipoControleCadastro::Data:
        return QStringLiteral("data");
    // The remaining kinds share one word, so the table below cannot tell one kind of list from
    // another. A kind added to the enumeration would also be reported as "lista" until it gets its
    // own case.
    default:
        return QStringLiteral("lista");
    }
}

} // namespace

namespace {

// One test body runs over a table with a row per description. A row holds the address of the
// function that returns the description, not the description itself, so it is fetched when the row
// runs.
class TstDescricoesRegistros : public QObject
{
    Q_OBJECT

  private slots:
    void descricoes_data()
    {
        // The four columns are filled by position: the values after each newRow have to follow
        // this order and these types.
        QTest::addColumn<Descricao>("descricao");
        QTest::addColumn<QString>("tabela");
        // The required fields are packed into one text, separated by bars, so a missing field, an
        // extra one or a changed order all fail in the same comparison.
        QTest::addColumn<QString>("exigidos");
        QTest::addColumn<bool>("duploClique");
        // clang-format off
        QTest::newRow("estimativa") << &descricaoEstimativa << "TCEMT_LRF_ESTIMATIVA" << "ENTIDADE:DBEdit4:texto:Campo Entidade Obrigatório!!!|DATA:Data:data:Campo Data Obrigatório!!!|ATO:DBEdit1:texto:Campo Ato Administrativo Obrigatório!!!" << false;
        // These messages are complete sentences of their own, not the "Campo ... Obrigatório!!!"
        // form of the other rows. They are compared character by character, so accents and
        // spelling have to match the description exactly.
        QTest::newRow("banco")      << &descricaoBcoNOficial << "TCEMT_BCONOF"        << "MESANO:DBEdit1:mascara:Informe o Mês e o Ano de Refêrencia!!!|CODIGO_BANCO:DBEdit2:mascara:Informe o número do Banco!!!|LEI_NUMERO:DBEdit3:texto:Informe o número da Lei!!!|ANOLEI:DBEdit5:mascara:Informe o Ano da Lei!!!" << false;
        QTest::newRow("sci")        << &descricaoSci        << "TCEMT_SCI"            << "EMPRESA:DBEdit4:texto:Campo Entidade Obrigatório!!!|MES:DBEdit1:mascara:Campo Mês Obrigatório!!!|ANO:DBEdit5:mascara:Campo Ano Obrigatório!!!|IMPLANTADO:DBComboBox1:lista:Campo Implantado Obrigatório!!!" << true;
        QTest::newRow("normas")     << &descricaoCiNormas   << "TCEMT_CINORMAS"       << "EMPRESA:DBEdit4:texto:Campo Entidade Obrigatório!!!|DATA_CADASTRO:DataInsc:data:Campo Data de Cadastro Obrigatório!!!|SADM:DBEdit1:texto:Campo Sistema Administrativo Obrigatório!!!|ASSUNTO:DBEdit2:texto:Campo Assunto/Norma Obrigatório!!!" << true;
        QTest::newRow("plano")      << &descricaoCiPlano    << "TCEMT_CIPLANO"        << "EMPRESA:DBEdit4:texto:Campo Entidade Obrigatório!!!|SADM:DBEdit1:texto:Campo Sistema Administrativo Obrigatório!!!|MES:DBEdit2:mascara:Campo Mês Obrigatório!!!|ANO:DBEdit3:mascara:Campo Ano Obrigatório!!!|PERC:DBEdit5:texto:Campo Percentual Conclusão Obrigatório!!!" << true;
        // No field is required here. The loop then collects nothing, and joining an empty list
        // gives the empty text expected.
        QTest::newRow("responsável") << &descricaoCadResp   << "TCEMT_RESP"           << "" << true;
        QTest::newRow("remuneração") << &descricaoRemResp   << "TCEMT_REMRESP"        << "EMPRESA:DBEdit4:texto:Campo Entidade Obrigatório!!!|TIPO:DBEdit1:texto:Campo Tipo do Responsável Obrigatório!!!|MES:DBEdit2:mascara:Campo Mês Obrigatório!!!|ANO:DBEdit3:mascara:Campo Ano Obrigatório!!!|LEI:DBEdit5:texto:Campo Lei Obrigatório!!!|DTLEI:DataInsc:data:Campo Data da Lei Obrigatório!!!|DTVIG:EvDBDateEdit1:data:Campo Data da Vigência Obrigatório!!!|VALOR:DBEdit6:texto:Campo Valor Obrigatório!!!" << true;
        // The quotes around the labels belong to the message shown to the user; the backslashes
        // only escape them in the source.
        QTest::newRow("período")    << &descricaoRespAtiv   << "TCEMT_RESPATIV"       << "PESS_MATRICULA:DBEdit4:texto:Campo \"Responsável\" Obrigatório!!!|TIPO_RESP:DBEdit2:texto:Campo \"Tipo Responsável\" Obrigatório!!!|DATA_REF:DataInsc:data:Campo \"Data Inicio/Fim\" Obrigatório!!!|ORG_CODIGO:DBEdit1:texto:Campo \"Orgão\" Obrigatório!!!" << true;
        QTest::newRow("dívida")     << &descricaoRespDiv    << "TCEMT_RESPDIV"        << "CODATIV:DBEdit4:texto:Campo \"Resp.Ativ.\" Obrigatório!!!|DATASALDO:DataInsc:data:Campo \"Data Saldo\" Obrigatório!!!|ORIGEM_DIVIDA:DBEdit1:texto:Campo \"Origem da Dívida\" Obrigatório!!!|VALOR:DBEdit2:texto:Campo \"Valor\" Obrigatório!!!" << true;
        QTest::newRow("consórcio")  << &descricaoConsorcio  << "TCEMT_CONSORCIO"      << "EMPRESA:DBEdit4:texto:Campo Entidade Obrigatório!!!|DATAINICIO:datainicio:data:Campo Data Inicio Obrigatório!!!|CODIGOMUNICIPIO:DBEdit1:texto:Campo Código do Municipio Obrigatório!!!" << false;
        // clang-format on
    }
    void descricoes()
    {
        QFETCH(Descricao, descricao);
        QFETCH(QString, tabela);
        QFETCH(QString, exigidos);
        QFETCH(bool, duploClique);
        // The function behind the pointer returns a reference, so the test reads the shared
        // description without copying it.
        const DescricaoCadastro &d = descricao();
        // Each description in the table belongs to the older generation, which is why the messages
        // that follow the common form end in three exclamation marks.
        QCOMPARE(d.geracao, GeracaoCadastro::Antiga);
        const DescricaoCadeia *cadeia = descricaoCadeia(d.cadeia);
        // Stops on a chain name that is not found, since the next two checks read through the
        // pointer.
        QVERIFY(cadeia);
        QCOMPARE(cadeia->tabelaAtualizacao, tabela);
        // The key policy is stated in two places, the description and the chain; this keeps them
        // from drifting apart.
        QCOMPARE(politicaDaCadeia(*cadeia), d.chave);
        QStringList campos;
        // A field with an empty obrigatorio is optional and is skipped. The others keep the order
        // of the description: for "estimativa" this gives ENTIDADE, DATA and ATO, each with its
        // control name, kind and message. Swapping two required fields in the description
        // therefore fails the test.
        for (const CampoCadastro &c : d.campos)
            if (!c.obrigatorio.isEmpty())
                campos << c.campo + ':' + c.nomeControle + ':' + tipoControle(c.controle) + ':' +
                              d.mensagemObrigatorio(c);
        // The bar separates fields and the colon separates parts, so the joined text has exactly
        // the shape of the expected column.
        QCOMPARE(campos.join('|'), exigidos);
        QCOMPARE(d.alterarNoDuploClique, duploClique);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstDescricoesRegistros)
#include "tst_descricoesregistros.moc"
