// Regras dos cadastros do RPPS sem tela: cada descrição sobre a cadeia da sua tabela, com a política de
// chave que a cadeia declara, e os campos que exige na ordem das conferências
// (coluna:controle:tipo:mensagem); o número da reserva completado com zeros; os períodos de referência
// de cada tipo de período; e o exercício do banco aberto (CADCLI.MEXER), lido numa cópia do banco modelo.
#include "ApoioBanco.h"
#include "BaseDados.h"
#include "CadastrosRPPSGestao.h"
#include "CadeiaDados.h"
#include "RegrasCadastro.h"

#include <QTemporaryDir>
#include <QTest>

namespace
{

// A column of the data tables. Qt registers the type on first use: no Q_DECLARE_METATYPE, which two files
// of the folder's executable would otherwise both declare.
using Descricao = const DescricaoCadastro &(*)();

// Gives the word that descricoes() puts in the third place of each required field's entry.
QString tipoControleRpps(TipoControleCadastro t)
{
    switch (t) {
    case TipoControleCadastro::Texto:
        return QStringLiteral("texto");
    case TipoControleCadastro::Mascara:
        return QStringLiteral("mascara");
    case TipoControleCadastro::Data:
        return QStringLiteral("data");
    case TipoControleCadastro::Lista:
        return QStringLiteral("lista");
    case TipoControleCadastro::ListaCodigo:
        return QStringLiteral("listacodigo");
    case TipoControleCadastro::Radio:
        return QStringLiteral("radio");
    case TipoControleCadastro::Memo:
        return QStringLiteral("memo");
    }
    // Reached by a control type that has no case above. The entry then has nothing between two
    // colons, as in "MES:DBComboBox1::Campo...", and cannot match the table, so a new type used by
    // a required field needs its case here.
    return {};
}

} // namespace

namespace {

// Qt Test runs a slot once for each row filled in by the slot of the same name ending in _data, so
// the two must agree on column names and types.
class TstRegrasRPPS : public QObject
{
    Q_OBJECT

  private slots:
    // Qt Test calls this once before the other slots, so the preparation is done by the time
    // exercicioDoBanco() opens its database.
    void initTestCase() { prepararTravasFirebird(); }

    // One row per description. "exigidos" joins the required fields with '|'. "anexo" is prefix,
    // date column, year column and file column joined with ':', and an empty text means the
    // register has no attachment.
    void descricoes_data()
    {
        // The column holds a function, not a description: the row stores its address and
        // descricoes() calls it.
        QTest::addColumn<Descricao>("descricao");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("exigidos");
        QTest::addColumn<QString>("anexo");
        // clang-format off
        QTest::newRow("documento")   << &descricaoRPPSInvestDoc    << "TCEMT_INVEST_DOC"  << "CODIGOINVEST:DBEdit2:texto:Campo Investimento Obrigatório!|DATADOC:DataDoc:data:Campo Data Obrigatório!" << "INVDOC_:DATADOC::NOMEARQ";
        QTest::newRow("movimento")   << &descricaoRPPSInvestMov    << "TCEMT_INVEST_MOV"  << "CODIGOINVEST:DBEdit2:texto:Campo Investimento Obrigatório!|DATAMOV:DataMov:data:Campo Data Obrigatório!" << "";
        QTest::newRow("política")    << &descricaoRPPSPol          << "TCEMT_RPPS_POL"    << "ENTIDADE:DBEdit2:texto:Campo Entidade Obrigatório!|MES:DBComboBox1:lista:Campo Mês Obrigatório!|ANO:DBEdit5:texto:Campo Ano Obrigatório!" << "PAINV_:DATADOC::NOMEARQ";
        // The empty second place says that this attachment has no date column but a year column,
        // ANO, the reverse of the "política" row.
        QTest::newRow("avaliação")   << &descricaoRPPSAval         << "TCEMT_RPPS_AVAL"   << "ENTIDADE:DBEdit2:texto:Campo Entidade Obrigatório!|MES:DBComboBox1:lista:Campo Mês Obrigatório!|ANO:DBEdit5:texto:Campo Ano Obrigatório!" << "RAINV_::ANO:NOMEARQ";
        QTest::newRow("responsável") << &descricaoRPPSResp         << "TCEMT_RPPS_RESP"   << "ENTIDADE:DBentidade:texto:Campo Entidade Obrigatório!|MES:DBboxmes:lista:Campo Mês Obrigatório!|POSSUICERT:dbrg_certificado:radio:Possui Certificado Obrigatório!" << "RESPINV_::ANO:NOMEARQ";
        // Messages are compared letter by letter, so a text changed in the description must be
        // changed here too. The attachment's year column is ANORESERVA, not the ANO that is also
        // required.
        QTest::newRow("reserva")     << &descricaoRPPSReserva      << "TCEMT_RPPS_RESERVA" << "ENTIDADE:DBentidade:texto:Campo Entidade Obrigatório!|MES:DBboxmes:lista:Campo Mês Obrigatório!|ANO:DBano:texto:Campo Ano Obrigatório!|NUMATA:dbnumata:mascara:Campo Nº da Reserva Obrigatório!|ANORESERVA:dbanoreserva:texto:Campo Ano da Reserva Obrigatório!|VALORRESERVA:dbvalor:texto:Campo Valor da Reserva Obrigatório!|NUMDOC:DBNumdoc:texto:Campo Nº do Documumento Obrigatório!|NOMEARQ:DBNomeDoc:texto:Campo Nome do Documento Obrigatório!" << "RESC_::ANORESERVA:NOMEARQ";
        // The column is EMPRESA while the message says Entidade, so the two parts of an entry
        // cannot be derived from each other.
        QTest::newRow("despesas")    << &descricaoRPPSAdm          << "TCEMT_RPPS_DESPESAS_ADM" << "EMPRESA:DBEdit2:texto:Campo Entidade Obrigatório!|BASE_CALCULO:DBEdit5:texto:Campo Base de Cálculo da Despesa Obrigatório!" << "";
        QTest::newRow("rentabilidade") << &descricaoRPPSRentab     << "TCEMT_RPPS_RENTABTOTAL" << "EMPRESA:DBEdit2:texto:Campo Entidade Obrigatório!" << "";
        QTest::newRow("devido")      << &descricaoRPPSDevido       << "TCEMT_RPPS_DEVIDO" << "EMPRESA:DBEdit2:texto:Campo Entidade Obrigatório!|MES:DBEdit5:texto:Campo Mês Obrigatório!" << "";
        QTest::newRow("pago")        << &descricaoRPPSPago         << "TCEMT_RPPS_PAGO"   << "EMPRESA:DBEdit2:texto:Campo Entidade Obrigatório!|MES:DBEdit5:texto:Campo Mês Obrigatório!" << "";
        // An empty list of required fields is itself checked: making one field of this description
        // required breaks the row.
        QTest::newRow("atuarial")    << &descricaoRPPSAtuarial     << "TCEMT_RPPS_RESULTADO_ATUARIAL" << "" << "";
        QTest::newRow("plano")       << &descricaoRPPSAmort        << "TCEMT_RPPS_PLANO_AMORT" << "" << "";
        QTest::newRow("detalhe")     << &descricaoRPPSAmortDetalhe << "TCEMT_RPPS_PLANO_AMORT_DET" << "LEI:DbLei:mascara:Campo Plano de Amortização Obrigatório!" << "";
        // clang-format on
    }
    void descricoes()
    {
        QFETCH(Descricao, descricao);
        QFETCH(QString, tabela);
        QFETCH(QString, exigidos);
        QFETCH(QString, anexo);
        const DescricaoCadastro &d = descricao();
        QCOMPARE(d.geracao, GeracaoCadastro::Nova);
        // Dropping the first character of the class name must give the object name, as "TFrmX"
        // gives "FrmX".
        QCOMPARE(d.objeto, d.classe.mid(1));
        const DescricaoCadeia *cadeia = descricaoCadeia(d.cadeia);
        // The lookup returns a pointer. A failed QVERIFY leaves the slot, so the lines below never
        // dereference null.
        QVERIFY(cadeia);
        QCOMPARE(cadeia->tabelaAtualizacao, tabela);
        // The key policy is held in two places, worked out from the chain and written in the
        // description, and both must change together.
        QCOMPARE(politicaDaCadeia(*cadeia), d.chave);
        QStringList campos;
        // Follows the order of the description's own list, so moving a required field fails the
        // row even when the set of fields is the same.
        for (const CampoCadastro &c : d.campos)
            if (!c.obrigatorio.isEmpty())
                campos << c.campo + ':' + c.nomeControle + ':' + tipoControleRpps(c.controle) + ':' +
                              d.mensagemObrigatorio(c);
        QCOMPARE(campos.join('|'), exigidos);
        QCOMPARE(d.temAnexo, !anexo.isEmpty());
        // The attachment's columns are compared only when there is one; for the other rows the
        // line above has already settled the matter.
        if (d.temAnexo)
            QCOMPARE(QStringList({d.anexo.prefixo, d.anexo.campoData, d.anexo.campoAno, d.anexo.campoArquivo})
                         .join(':'),
                     anexo);
    }

    // The number is filled with zeros to 11 digits before the slash and the year to 4 after it.
    void numeroDaReserva_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        // clang-format off
        QTest::newRow("curto")          << "123/2017"          << "00000000123/2017";
        // Spaces go first, inside the number as well: " 1 23 / 17 " becomes "123/17" and then
        // "00000000123/0017". The year is padded, not expanded to 2017.
        QTest::newRow("com brancos")    << " 1 23 / 17 "       << "00000000123/0017";
        QTest::newRow("completo")       << "12345678901/2016"  << "12345678901/2016";
        QTest::newRow("só a barra")     << "/"                 << "00000000000/0000";
        // Without a slash the text stays as typed, yet the function still returns true, so true
        // does not mean that the number has the full form.
        QTest::newRow("sem barra")      << "123"               << "123";
        // clang-format on
    }
    void numeroDaReserva()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        // The function rewrites its argument, so it is given a variable of its own.
        QString texto = digitado;
        QVERIFY(NormalizaNumeroReserva(texto));
        QCOMPARE(texto, gravado);
    }

    void periodos_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("itens");
        QTest::newRow("trimestral") << "1"
                                    << QStringList{"1 - Trimestre", "2 - Trimestre", "3 - Trimestre",
                                                   "4 - Trimestre"};
        QTest::newRow("semestral") << "2" << QStringList{"1 - Semestre", "2 - Semestre"};
    }
    void periodos()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, itens);
        // Compares the whole list: a missing, extra or reordered item fails.
        QCOMPARE(periodosReferencia(tipo), itens);
    }

    // For the months only the shown text and its order count, with 00 and 99 ahead of 01. For the
    // contribution types the value behind each text is checked as well.
    void listas()
    {
        QStringList meses, tipos;
        for (const ItemLista &i : mesesCargaRPPS())
            meses << i.texto;
        for (const ItemLista &i : tiposContribuicaoRPPS())
            tipos << i.texto + '=' + i.valor;
        QCOMPARE(meses.join(','), QStringLiteral("00,99,01,02,03,04,05,06,07,08,09,10,11,12"));
        QCOMPARE(tipos, QStringList({"1-Contribuição Previdenciária dos Segurados=1",
                                     "2-Contribuição Previdenciária Patronal=2",
                                     "3-Contribuição Previdenciária Alíquota Suplementar=3"}));
    }

    void exercicioDoBanco()
    {
        // Declared before the data module so that it is destroyed after it: the folder is removed
        // once the module that used the database in it is gone.
        QTemporaryDir pasta;
        const QString banco = copiarBancoModelo(pasta.path(), QStringLiteral("RPPS.FDB"));
        // An empty path means that the copy was not made, and the test stops before configuring a
        // database.
        QVERIFY(!banco.isEmpty());
        TDM dm;
        dm.definirConfiguracao(configuracaoPara(banco));
        QCOMPARE(exercicioAberto(dm), 2017);
        // Reading the year must not leave a transaction open behind it.
        QVERIFY(!dm.emTransacao());
    }
};

} // namespace

// Starts without a GUI application, so a test added here cannot create widgets.
QTEST_GUILESS_MAIN(TstRegrasRPPS)
#include "tst_regrasrpps.moc"
