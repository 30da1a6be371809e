// Os arquivos de contratos da carga mensal de janeiro de 2017 da entidade 1: a exportação dos documentos do
// mês (contador, numeração sem contador, conteúdo ausente, extensão, contador inválido, nome maior que o
// campo, nome recusado com o documento preso por outra transação), CONTRATO.XML com as suas verificações, a
// publicação, o acompanhamento, o fiscal, o contratado e as certidões, e o que a execução sem tela faz de
// outro modo.
#include "AcompanhamentoContrato.h"
#include "Contratado.h"
#include "Contrato.h"
#include "DocumentosContrato.h"
#include "ExecutorGerador.h"
#include "Licitacao.h"
#include "LinhasTeste.h"
#include "ProvedorDados.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <atomic>
#include <thread>

using linhasTeste::Linha;
using linhasTeste::Linhas;
using linhasTeste::nulo;
using linhasTeste::sql;

namespace
{

const QString MENU_12 = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 12 - Contratos");
const QString MENU_11 = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 11 - Contratos");
const QString MENU_CERTIDAO = QStringLiteral(
    "Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores > Certidão de Registro Cadastral do Fornecedor");
const QString REGERAR =
    QStringLiteral("O documento pode estar em uso em outra estação: feche-o e gere o arquivo novamente.");
const QString DOCUMENTOS =
    QStringLiteral("SELECT CODIGO, NOME_ARQDIGITAL_TCE FROM DOCUMENTOS_RTF ORDER BY CODIGO");
const QString CONTADORES = QStringLiteral("SELECT TABELA, ULTSEQ FROM PR_SEQGERENCIA ORDER BY TABELA");

// O contrato 0012/17 da entidade 1, assinado em 16/01/2017, de tipo 02, sem licitação nem convênio.
struct Contrato {
    QString codigo = QStringLiteral("0012/17");
    QVariant ano = 2017;
    QVariant tipo = QStringLiteral("02");
    QVariant empresa = 1;
    QVariant assinatura = QStringLiteral("2017-01-16");
    QVariant vigencia = QStringLiteral("2017-12-31");
    QVariant objeto = QStringLiteral("OBJETO");
    QVariant responsavel = QStringLiteral("RESPONSÁVEL");
    QVariant cpfleg = QStringLiteral("123.456.789-09");
    QVariant codif = 300;
    QVariant numlic = nulo();
    QVariant numlicmod = nulo();
    QVariant proclic = nulo();
    QVariant flegal = nulo();
    QVariant modali = nulo();
    QVariant valor = 1000;
};

Linha contrato(const Contrato &c)
{
    return sql(
        QStringLiteral("INSERT INTO CONTRATOS (CODIGO, ANO, TIPOCO, EMPRESA, DTASSI, VIGENF, OBJETI, RESPON, "
                       "CPFLEG, CODIF, NUMLIC, NUMLICMOD, PROCLIC, FLEGAL, MODALI, VALCON, VEICPUB) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'DIÁRIO OFICIAL')"),
        {c.codigo, c.ano, c.tipo, c.empresa, c.assinatura, c.vigencia, c.objeto, c.responsavel, c.cpfleg,
         c.codif, c.numlic, c.numlicmod, c.proclic, c.flegal, c.modali, c.valor});
}

// Os modelos de 1 a 9, cada um com o tipo do Tribunal do seu número.
Linhas modelos()
{
    Linhas r;
    for (int i = 1; i <= 9; ++i)
        r << sql(
            QStringLiteral("INSERT INTO MODELO_RTF (CODIGO, TITULO, CODIGO_TCE) VALUES (?, 'MODELO', ?)"),
            {i, i});
    return r;
}

// Um documento do contrato (chave NUMERO = codigo, TIPO = o modelo, CHAVE = o contrato), com conteúdo.
struct DocumentoContrato {
    int codigo = 1;
    int tipo = 1;
    QString chave = QStringLiteral("0012/17");
    QString data = QStringLiteral("2017-01-16");
    QVariant arquivo = QByteArray("%PDF");
    QVariant extensao = QStringLiteral("PDF");
    QVariant nome = nulo();
    QVariant termo = nulo();
};

Linha documentoContrato(const DocumentoContrato &d)
{
    return sql(
        QStringLiteral("INSERT INTO DOCUMENTOS_RTF (CODIGO, NUMERO, TIPO, CHAVE, DATADOC, ARQDIGITAL, "
                       "TPARQDIGITAL, NOME_ARQDIGITAL_TCE, TERMO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {d.codigo, d.codigo, d.tipo, d.chave, d.data,
         d.arquivo.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(d.arquivo.toByteArray()),
         d.extensao, d.nome, d.termo});
}

Linha aditamento(const QString &termo, const QString &lancamento, const QString &encerramento,
                 const QVariant &valor, const QString &historico, const QVariant &inscricao = nulo())
{
    return sql(
        QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DTLAN, DATAENCERRAMENTO, VALOR, "
                       "TIPOHIST, DATAINSC) VALUES ('0012/17', ?, ?, ?, ?, ?, ?)"),
        {termo, lancamento, encerramento, valor, historico, inscricao});
}

Linha contador(const QString &tabela, const QVariant &ultimo)
{
    return sql(QStringLiteral(
                   "INSERT INTO PR_SEQGERENCIA (IDPESSOA, ANO, TABELA, MES, ULTSEQ) VALUES (1, '2017', ?, "
                   "'01', ?)"),
               {tabela, ultimo});
}

struct Certidao {
    int codif = 300;
    QVariant numero = QStringLiteral("0123/2017");
    QVariant tipo = QStringLiteral("01");
    QVariant emissao = QStringLiteral("2017-01-05");
    QVariant validade = QStringLiteral("2017-07-04");
    QString tribunal = QStringLiteral("2017-01-16");
};

Linha certidao(const Certidao &c)
{
    return sql(QStringLiteral(
                   "INSERT INTO DESFORCRC (CODIF, DOCNUMCRC, TIPOCERT_TCE, DATAEMICRC, DATAFIM, DATA_TCE) "
                   "VALUES (?, ?, ?, ?, ?, ?)"),
               {c.codif, c.numero, c.tipo, c.emissao, c.validade, c.tribunal});
}

// O convênio de código convenio (número igual, de 2016) de que o contrato 0012/17 faz parte.
Linha convenioDoContrato(int convenio)
{
    return sql(
        QStringLiteral("INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO, NUMERO) VALUES (?, ?, 2016, '0012/17')"),
        {convenio, QString::number(convenio)});
}

// Esvazia as tabelas dos contratos da cópia (a demonstração tem o contrato 0001/17) e grava as linhas, com
// os geradores do grupo declarados.
bool prepararContratos(ExecutorGerador &e, RegistroGeradores &registro, const Linhas &linhas)
{
    registrarGeradoresLicitacao(e.dados(), registro);
    return linhasTeste::gravar(e,
                               {"DOCUMENTOS_RTF", "MODELO_RTF", "CONTRATOSADITAMENTO", "CONTRATOS",
                                "DESFORCRC", "PR_SEQGERENCIA", "CADCONV"},
                               linhas);
}

using TextosGerador::linhasDoBanco;

QStringList arquivosDaPasta(ExecutorGerador &e)
{
    return QDir(e.pastaCarga())
        .entryList({QStringLiteral("*.PDF"), QStringLiteral("*.RTF"), QStringLiteral("*.DOCX")}, QDir::Files,
                   QDir::Name);
}

QString advertenciaArquivo(int registro, const QString &nome, const QString &contrato)
{
    return QStringLiteral("ADVERTENCIA|%1|Indicativo: Crie ou altere Arquivo %2 confome solicitado pelo "
                          "Aplic|Contrato n.º %3")
        .arg(registro)
        .arg(nome, contrato);
}

class TstContratos : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void numeroSemContador_data();
    void numeroSemContador();
    void proximoNumero_data();
    void proximoNumero();
    void exportacao_data();
    void exportacao();
    void larguraDoNomePeloLayout_data();
    void larguraDoNomePeloLayout();
    void nomeRecusadoComDocumentoPreso();
    void confirmacaoRecusada_data();
    void confirmacaoRecusada();
    void contratoXml_data();
    void contratoXml();
    void contratoSemTela();
    void umaLinhaPorDocumento_data();
    void umaLinhaPorDocumento();
    void publicacao_data();
    void publicacao();
    void acompanhamento_data();
    void acompanhamento();
    void fiscal_data();
    void fiscal();
    void contratado_data();
    void contratado();
    void contratadoCertidao_data();
    void contratadoCertidao();
    void codigosSemTela();
    void selecaoInicial_data();
    void selecaoInicial();
};

void TstContratos::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);
    const QStringList contrato{"CONT_Numero:S:16", "CONT_NumAditivo:S:16", "CONT_Tipo:I:0"};
    const QList<std::pair<const char *, QStringList>> layouts{
        {"CONTRATO.XML",
         {"CONT_Tipo:I:0",
          "CONT_Numero:S:16",
          "CONT_NumAditivo:S:16",
          "CONT_Natureza:S:1",
          "CONT_Objetivo:S:255",
          "TMO_Codigo:S:1",
          "CONT_Valor:S:17",
          "CONT_PercCaucao:S:6",
          "CONT_DataAssinatura:S:10",
          "CONT_DataVencimento:S:10",
          "CONT_NomeRespJuridico:S:50",
          "CONT_NumOAB:S:10",
          "CONC_Numero:S:16",
          "CONC_Tipo:I:0",
          "CONV_Numero:S:16",
          "CONV_NumAditivo:S:16",
          "PLIC_Numero:S:16",
          "MLIC_Codigo:S:2",
          "CONT_NomeArqPDFFundamento:S:21",
          "CONT_NomeArqRTF:S:21"}},
        {"PUBLICACAO_CONTRATO.XML",
         contrato + QStringList{"PCONT_Data:S:10", "PCONT_Tipo:S:1", "PCONT_VeicComunicacao:S:255",
                                "PCONT_NomeArqPDF:S:22"}},
        {"CONTRATO_ACOMPANHAMENTO.XML",
         contrato + QStringList{"CONTAC_DataRelatorio:S:10", "CONTAC_NomeArqPDF:S:23"}},
        {"CONTRATO_FISCAL.XML", contrato + QStringList{"CG_Identificacao:S:20", "CONTF_TipoPeriodo:I:0",
                                                       "CONTF_Data:S:10", "CONTF_NOMEARQPDF:S:22"}},
        {"CONTRATADO.XML", contrato + QStringList{"CG_Identificacao:S:20"}},
        {"CONTRATADO_CERTIDAO.XML",
         contrato + QStringList{"CG_Identificacao:S:20", "CCERT_Numero:S:25", "TCERT_Codigo:S:2",
                                "CCERT_DataEmissao:S:10", "CCERT_DataValidade:S:10"}},
    };
    for (const auto &[arquivo, campos] : layouts) {
        QCOMPARE(descreverLayout(e.dados(), QString::fromLatin1(arquivo)), campos);
        QCOMPARE(colunasSemCorte(e.dados(), QString::fromLatin1(arquivo)), QStringList());
    }
}

void TstContratos::numeroSemContador_data()
{
    QTest::addColumn<bool>("peloAno");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("esperado");
    // clang-format off
    QTest::newRow("pelo ano, contrato do exercício") << true << "0012" << "17" << "00012";
    QTest::newRow("pelo ano, contrato de 2016") << true << "0012" << "16" << "16012";
    QTest::newRow("pelo ano, número de quatro dígitos de 2016: os três últimos") << true << "1234" << "16" << "16234";
    QTest::newRow("pelo número, contrato de 2016") << false << "0012" << "16" << "00012";
    QTest::newRow("pelo número, contrato do exercício") << false << "0345" << "17" << "00345";
    // clang-format on
}

void TstContratos::numeroSemContador()
{
    QFETCH(bool, peloAno);
    QFETCH(QString, numero);
    QFETCH(QString, ano);
    QFETCH(QString, esperado);
    using DocumentosContrato::Numeracao;
    QCOMPARE(DocumentosContrato::numeroSemContador(peloAno ? Numeracao::PeloAno : Numeracao::PeloNumero,
                                                   numero, ano, QStringLiteral("2017")),
             esperado);
}

void TstContratos::proximoNumero_data()
{
    QTest::addColumn<QString>("ultimo");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<qlonglong>("numero");
    // clang-format off
    QTest::newRow("vazio: o primeiro") << "" << true << 1LL;
    QTest::newRow("7: o 8") << "7" << true << 8LL;
    QTest::newRow("99999: o 100000") << "99999" << true << 100000LL;
    QTest::newRow("com brancos") << " 12 " << true << 13LL;
    QTest::newRow("letras: inválido") << "12A" << false << 0LL;
    QTest::newRow("negativo: inválido") << "-3" << false << 0LL;
    QTest::newRow("dezenove dígitos: inválido") << "1234567890123456789" << false << 0LL;
    // clang-format on
}

void TstContratos::proximoNumero()
{
    QFETCH(QString, ultimo);
    QFETCH(bool, valido);
    QFETCH(qlonglong, numero);
    qlonglong n = 0;
    QCOMPARE(DocumentosContrato::proximoNumero(ultimo, &n), valido);
    if (valido)
        QCOMPARE(n, numero);
    QVERIFY(DocumentosContrato::extensaoValida(QStringLiteral("PDF")));
    QVERIFY(!DocumentosContrato::extensaoValida(QStringLiteral("")));
    QVERIFY(!DocumentosContrato::extensaoValida(QStringLiteral("../x")));
    QCOMPARE(DocumentosContrato::naturezaDoTermo(QString()), QStringLiteral("1"));
    QCOMPARE(DocumentosContrato::naturezaDoTermo(QStringLiteral("00000/17")), QStringLiteral("1"));
    QCOMPARE(DocumentosContrato::naturezaDoTermo(QStringLiteral("00003/17")), QStringLiteral("2"));
}

// A exportação pelo CONTRATO.XML (tipos 1, 2 e 9; contador "Contrato.xml"; sem contador, pelo ano) e pelo
// PUBLICACAO_CONTRATO.XML (tipos 4 a 7; sem contador, pelo número).
void TstContratos::exportacao_data()
{
    QTest::addColumn<bool>("publicacao");
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("banco");      // CODIGO|NOME_ARQDIGITAL_TCE
    QTest::addColumn<QStringList>("contadores"); // TABELA|ULTSEQ
    QTest::addColumn<QStringList>("arquivos");   // exportados para a pasta da carga

    const Linhas base = modelos() + Linhas{contrato({})};
    const QString c = QStringLiteral("Contrato.xml");
    // clang-format off
    QTest::newRow("contador vazio: 00001, e o contador fica em 1") << false << (base + Linhas{documentoContrato({}), contador(c, nulo())}) << QStringList{} << QStringList{"1|CONT_201701_00001.PDF"} << QStringList{"Contrato.xml|1"} << QStringList{"CONT_201701_00001.PDF"};
    QTest::newRow("contador 7 e três documentos: 8, 9 e 10") << false << (base + Linhas{documentoContrato({}), documentoContrato({.codigo = 2, .tipo = 2}), documentoContrato({.codigo = 3, .tipo = 9}), contador(c, 7)}) << QStringList{} << QStringList{"1|CONT_201701_00008.PDF", "2|CONT_201701_00009.PDF", "3|CONT_201701_00010.PDF"} << QStringList{"Contrato.xml|10"} << QStringList{"CONT_201701_00008.PDF", "CONT_201701_00009.PDF", "CONT_201701_00010.PDF"};
    QTest::newRow("sem contador: pelo número do contrato do exercício, sem criar o contador") << false << (base + Linhas{documentoContrato({})}) << QStringList{} << QStringList{"1|CONT_201701_00012.PDF"} << QStringList{} << QStringList{"CONT_201701_00012.PDF"};
    QTest::newRow("sem contador, contrato de 2016: ano e número") << false << (modelos() + Linhas{contrato({.codigo = "0012/16", .ano = 2016}), documentoContrato({.chave = "0012/16"})}) << QStringList{} << QStringList{"1|CONT_201701_16012.PDF"} << QStringList{} << QStringList{"CONT_201701_16012.PDF"};
    QTest::newRow("sem contador, dois documentos do contrato: o mesmo nome, o segundo sobre o primeiro") << false << (base + Linhas{documentoContrato({}), documentoContrato({.codigo = 2, .tipo = 9})}) << QStringList{} << QStringList{"1|CONT_201701_00012.PDF", "2|CONT_201701_00012.PDF"} << QStringList{} << QStringList{"CONT_201701_00012.PDF"};
    QTest::newRow("sem conteúdo: nem número, nem arquivo, nome anterior") << false << (base + Linhas{documentoContrato({.arquivo = QVariant(), .nome = "ANTIGO.PDF"}), contador(c, 7)}) << QStringList{} << QStringList{"1|ANTIGO.PDF"} << QStringList{"Contrato.xml|7"} << QStringList{};
    QTest::newRow("outros tipos, outro mês, outra entidade: fora") << false << (modelos() + Linhas{contrato({}), contrato({.codigo = "0013/17", .empresa = 2}), documentoContrato({.tipo = 3}), documentoContrato({.codigo = 2, .data = "2017-02-01"}), documentoContrato({.codigo = 3, .chave = "0013/17"}), documentoContrato({.codigo = 4, .data = "2016-01-10"})}) << QStringList{} << QStringList{"1|<nulo>", "2|<nulo>", "3|<nulo>", "4|<nulo>"} << QStringList{} << QStringList{};
    QTest::newRow("RTF: exportado com a sua extensão") << false << (base + Linhas{documentoContrato({.extensao = " RTF "})}) << QStringList{} << QStringList{"1|CONT_201701_00012.RTF"} << QStringList{} << QStringList{"CONT_201701_00012.RTF"};
    QTest::newRow("extensão inválida: erro, não exportado, número gasto") << false << (base + Linhas{documentoContrato({.extensao = "../x"}), contador(c, 7)}) << QStringList{"ERRO|1|Tipo do arquivo do documento do Contrato 0012/17 (modelo 1) inválido: \"../x\"; o documento não foi exportado.|" + MENU_12} << QStringList{"1|<nulo>"} << QStringList{"Contrato.xml|8"} << QStringList{};
    QTest::newRow("extensão vazia: erro") << false << (base + Linhas{documentoContrato({.extensao = nulo()})}) << QStringList{"ERRO|1|Tipo do arquivo do documento do Contrato 0012/17 (modelo 1) inválido: \"\"; o documento não foi exportado.|" + MENU_12} << QStringList{"1|<nulo>"} << QStringList{} << QStringList{};
    QTest::newRow("contador no maior inteiro: erro com a causa e o que fazer, exportação parada") << false << (base + Linhas{documentoContrato({}), documentoContrato({.codigo = 2, .tipo = 2}), contador(c, 2147483647)}) << QStringList{"ERRO|1|Não foi possível gravar o último número (2147483648) do contador \"Contrato.xml\": os documentos seguintes do mês não foram exportados. Causa: o contador chegou ao maior número que o campo ULTSEQ da tabela PR_SEQGERENCIA guarda (2147483647).|Os números dos documentos cabem no nome do arquivo até 99999: em Configurações > Config. Gerais > Controlar Sequência para o Contrato, informe em \"Contrato.xml\" um último número menor, clique em Confirmar e gere o arquivo novamente."} << QStringList{"1|<nulo>", "2|<nulo>"} << QStringList{"Contrato.xml|2147483647"} << QStringList{};
    QTest::newRow("contador 99999: número 100000, nome maior que o campo, erro") << false << (base + Linhas{documentoContrato({}), contador(c, 99999)}) << QStringList{"ERRO|1|Número 100000 do documento do Contrato 0012/17 (modelo 1) longo demais: o nome do arquivo CONT_201701_100000.PDF tem 22 caracteres, e o campo do TCE para o nome do arquivo aceita 21.|Os números dos documentos cabem no nome do arquivo até 99999: informe um último número menor no contador \"Contrato.xml\" na configuração do sistema e gere o arquivo novamente."} << QStringList{"1|CONT_201701_100000.PDF"} << QStringList{"Contrato.xml|100000"} << QStringList{"CONT_201701_100000.PDF"};
    QTest::newRow("extensão de quatro letras: nome maior que o campo, erro") << false << (base + Linhas{documentoContrato({.extensao = "DOCX"})}) << QStringList{"ERRO|1|Tipo do arquivo do documento do Contrato 0012/17 (modelo 1) longo demais: o nome do arquivo CONT_201701_00012.DOCX tem 22 caracteres, e o campo do TCE para o nome do arquivo aceita 21.|" + MENU_12} << QStringList{"1|CONT_201701_00012.DOCX"} << QStringList{} << QStringList{"CONT_201701_00012.DOCX"};
    QTest::newRow("publicação sem contador: pelo número, qualquer que seja o ano") << true << (modelos() + Linhas{contrato({.codigo = "0012/16", .ano = 2016}), documentoContrato({.tipo = 4, .chave = "0012/16"}), contador(c, 7)}) << QStringList{} << QStringList{"1|PCONT_201701_00012.PDF"} << QStringList{"Contrato.xml|7"} << QStringList{"PCONT_201701_00012.PDF"};
    QTest::newRow("publicação com o seu contador") << true << (base + Linhas{documentoContrato({.tipo = 7}), contador("Publicacao_Contrato.xml", 3)}) << QStringList{} << QStringList{"1|PCONT_201701_00004.PDF"} << QStringList{"Publicacao_Contrato.xml|4"} << QStringList{"PCONT_201701_00004.PDF"};
    QTest::newRow("publicação, contador 99999: o campo de 22 corta o nome, erro") << true << (base + Linhas{documentoContrato({.tipo = 7}), contador("Publicacao_Contrato.xml", 99999)}) << QStringList{"ERRO|1|Número 100000 do documento do Contrato 0012/17 (modelo 7) longo demais: o nome do arquivo PCONT_201701_100000.PDF tem 23 caracteres, e o campo do TCE para o nome do arquivo aceita 22.|Os números dos documentos cabem no nome do arquivo até 99999: informe um último número menor no contador \"Publicacao_Contrato.xml\" na configuração do sistema e gere o arquivo novamente."} << QStringList{"1|PCONT_201701_100000.PDF"} << QStringList{"Publicacao_Contrato.xml|100000"} << QStringList{"PCONT_201701_100000.PDF"};
    // clang-format on
}

void TstContratos::exportacao()
{
    QFETCH(bool, publicacao);
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, log);
    QFETCH(QStringList, banco);
    QFETCH(QStringList, contadores);
    QFETCH(QStringList, arquivos);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(prepararContratos(e, registro, linhas), qPrintable(e.erro()));
    const ResultadoGerador r = publicacao
                                   ? e.rodar(QStringLiteral("PUBLICACAO_CONTRATO.XML"), PUBLICACAO_CONTRATO)
                                   : e.rodar(QStringLiteral("CONTRATO.XML"), CONTRATO);
    QStringList entradas = TextosGerador::textoLog(r.log);
    // Só as entradas da exportação: as do arquivo (datas, arquivos) têm os seus próprios casos.
    entradas.erase(std::remove_if(entradas.begin(), entradas.end(),
                                  [](const QString &l) {
                                      return !l.contains(QStringLiteral("contador")) &&
                                             !l.contains(QStringLiteral("Tipo do arquivo"));
                                  }),
                   entradas.end());
    QCOMPARE(entradas, log);
    QCOMPARE(linhasDoBanco(e, DOCUMENTOS), banco);
    QStringList cont = linhasDoBanco(e, CONTADORES);
    QCOMPARE(cont, contadores);
    QCOMPARE(arquivosDaPasta(e), arquivos);
    if (!arquivos.isEmpty()) {
        QFile f(e.pastaCarga() + arquivos.last());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("%PDF"));
    }
}

// O nome exportado é medido pela largura que o layout do arquivo declara para o campo do nome (o mais
// estreito, quando são dois): com o contador em 99999, o nome do número 100000 passa um caractere do campo
// declarado, e cabe quando o layout o declara um caractere mais largo.
void TstContratos::larguraDoNomePeloLayout_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("tipo");              // o tipo do Tribunal do documento
    QTest::addColumn<QString>("tabela");        // o contador
    QTest::addColumn<QStringList>("alargados"); // campos do layout declarados um caractere mais largos
    QTest::addColumn<QStringList>("erros");
    const QString longo =
        QStringLiteral("Número 100000 do documento do Contrato 0012/17 (modelo %1) longo demais: o nome do "
                       "arquivo %2 tem %3 caracteres, e o campo do TCE para o nome do arquivo aceita %4.");
    // clang-format off
    QTest::newRow("contrato, como declarado") << "CONTRATO.XML" << 1 << "Contrato.xml" << QStringList{} << QStringList{longo.arg(1).arg("CONT_201701_100000.PDF").arg(22).arg(21)};
    QTest::newRow("contrato, os dois campos mais largos") << "CONTRATO.XML" << 1 << "Contrato.xml" << QStringList{"CONT_NomeArqPDFFundamento", "CONT_NomeArqRTF"} << QStringList{};
    QTest::newRow("contrato, só o do PDF mais largo: vale o do RTF") << "CONTRATO.XML" << 1 << "Contrato.xml" << QStringList{"CONT_NomeArqPDFFundamento"} << QStringList{longo.arg(1).arg("CONT_201701_100000.PDF").arg(22).arg(21)};
    QTest::newRow("publicação, como declarado") << "PUBLICACAO_CONTRATO.XML" << 4 << "Publicacao_Contrato.xml" << QStringList{} << QStringList{longo.arg(4).arg("PCONT_201701_100000.PDF").arg(23).arg(22)};
    QTest::newRow("publicação, campo mais largo") << "PUBLICACAO_CONTRATO.XML" << 4 << "Publicacao_Contrato.xml" << QStringList{"PCONT_NomeArqPDF"} << QStringList{};
    QTest::newRow("acompanhamento, como declarado") << "CONTRATO_ACOMPANHAMENTO.XML" << 3 << "Contrato_Acompanhamento.xml" << QStringList{} << QStringList{longo.arg(3).arg("CONTAC_201701_100000.PDF").arg(24).arg(23)};
    QTest::newRow("acompanhamento, campo mais largo") << "CONTRATO_ACOMPANHAMENTO.XML" << 3 << "Contrato_Acompanhamento.xml" << QStringList{"CONTAC_NomeArqPDF"} << QStringList{};
    QTest::newRow("fiscal, como declarado") << "CONTRATO_FISCAL.XML" << 8 << "Contrato_Fiscal.xml" << QStringList{} << QStringList{longo.arg(8).arg("CONTF_201701_100000.PDF").arg(23).arg(22)};
    QTest::newRow("fiscal, campo mais largo") << "CONTRATO_FISCAL.XML" << 8 << "Contrato_Fiscal.xml" << QStringList{"CONTF_NOMEARQPDF"} << QStringList{};
    // clang-format on
}

void TstContratos::larguraDoNomePeloLayout()
{
    QFETCH(QString, arquivo);
    QFETCH(int, tipo);
    QFETCH(QString, tabela);
    QFETCH(QStringList, alargados);
    QFETCH(QStringList, erros);
    const QMap<QString, std::function<void(ContextoGeracao &)>> geradores{
        {QStringLiteral("CONTRATO.XML"), CONTRATO},
        {QStringLiteral("PUBLICACAO_CONTRATO.XML"), PUBLICACAO_CONTRATO},
        {QStringLiteral("CONTRATO_ACOMPANHAMENTO.XML"), CONTRATO_ACOMPANHAMENTO},
        {QStringLiteral("CONTRATO_FISCAL.XML"), CONTRATO_FISCAL}};
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(prepararContratos(e, registro,
                               modelos() + Linhas{contrato({}), documentoContrato({.tipo = tipo}),
                                                  contador(tabela, 99999)}),
             qPrintable(e.erro()));
    const LayoutArquivo *layout = e.dados().layout(arquivo);
    QVERIFY(layout);
    QList<DefCampo> campos = layout->campos;
    for (DefCampo &campo : campos)
        if (alargados.contains(campo.nome))
            ++campo.largura;
    e.dados().definirCampos(layout->dataset, campos);

    const ResultadoGerador r = e.rodar(arquivo, geradores.value(arquivo));
    QCOMPARE(TextosGerador::descricoes(r.log).filter(QStringLiteral("longo demais")), erros);
    QCOMPARE(linhasDoBanco(e, CONTADORES), QStringList{tabela + QStringLiteral("|100000")});
}

// O documento preso por outra transação (de outra estação) quando a exportação grava o seu nome: a gravação
// espera, a outra transação confirma a sua alteração e a gravação é recusada (conflito de atualização). É um
// erro do arquivo, que não é gravado; o número do contador, o nome e o arquivo do documento são um só: o
// contador fica como estava (o próximo documento leva o 13, nenhum número pulado), o nome anterior fica e
// nenhum arquivo do documento fica na pasta (a exportação avançava o contador e deixava o arquivo).
void TstContratos::nomeRecusadoComDocumentoPreso()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(prepararContratos(e, registro,
                               modelos() + Linhas{contrato({}), documentoContrato({.nome = "ANTIGO.PDF"}),
                                                  contador(QStringLiteral("Contrato.xml"), 12)}),
             qPrintable(e.erro()));
    const QSqlDatabase banco = e.banco();
    const QString nomeBanco = banco.databaseName();
    const QString usuario = banco.userName();
    const QString opcoes = banco.connectOptions();

    std::atomic<int> estado{0}; // 1: documento preso; 2: terminou (3: falhou)
    std::atomic<bool> viuEspera{false};
    std::thread outra([&] {
        {
            QSqlDatabase trava = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("trava"));
            QSqlDatabase monitor =
                QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("monitor"));
            for (QSqlDatabase *d : {&trava, &monitor}) {
                d->setDatabaseName(nomeBanco);
                d->setUserName(usuario);
                d->setConnectOptions(opcoes);
            }
            bool ok = trava.open() && monitor.open() && trava.transaction();
            QSqlQuery q(trava);
            ok = ok &&
                 q.exec(QStringLiteral("UPDATE DOCUMENTOS_RTF SET DESCRICAO = 'EM USO' WHERE CODIGO = 1"));
            estado = ok ? 1 : 3;
            // Até a gravação do nome estar esperando pelo documento (no máximo 30 s, para não travar o
            // teste).
            for (int i = 0; ok && i < 3000 && !viuEspera; ++i) {
                QSqlQuery m(monitor);
                m.exec(QStringLiteral(
                    "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND "
                    "MON$SQL_TEXT STARTING WITH 'UPDATE DOCUMENTOS_RTF SET NOME_ARQDIGITAL_TCE'"));
                if (m.next() && m.value(0).toInt() > 0)
                    viuEspera = true;
                else
                    QThread::msleep(10);
            }
            if (ok)
                trava.commit();
            trava.close();
            monitor.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("trava"));
        QSqlDatabase::removeDatabase(QStringLiteral("monitor"));
        if (estado == 1)
            estado = 2;
    });
    while (estado == 0)
        QThread::msleep(5);
    QVERIFY(estado != 3);
    const ResultadoGerador r = e.rodar(QStringLiteral("CONTRATO.XML"), CONTRATO);
    outra.join();
    QVERIFY(viuEspera);
    QCOMPARE(
        TextosGerador::textoLog(r.log).first(),
        "ERRO|1|Não foi possível gravar o nome do arquivo CONT_201701_00013.PDF do documento do Contrato "
        "0012/17 (modelo 1): o documento não foi exportado.|" +
            REGERAR);
    QVERIFY(!r.gravado);
    QCOMPARE(linhasDoBanco(e, DOCUMENTOS), QStringList{"1|ANTIGO.PDF"});
    QCOMPARE(linhasDoBanco(e, CONTADORES), QStringList{"Contrato.xml|12"});
    QCOMPARE(arquivosDaPasta(e), QStringList{});
}

// A confirmação da gravação do documento recusada pelo banco depois que o seu arquivo foi gravado na pasta
// (aqui por um gatilho de confirmação da transação, que recusa a que alterou um documento): nada do
// documento fica, o arquivo volta a ser o que era (o anterior de mesmo nome, ou nenhum), o contador e o nome
// ficam como estavam.
void TstContratos::confirmacaoRecusada_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QString>("arquivo");     // o arquivo que a exportação gravaria
    QTest::addColumn<QByteArray>("anterior"); // o que havia na pasta com esse nome (vazio: nada)
    QTest::addColumn<QStringList>("contadores");
    const Linhas base = modelos() + Linhas{contrato({}), documentoContrato({.nome = "ANTIGO.PDF"})};
    // clang-format off
    QTest::newRow("com contador: nenhum arquivo, contador como estava") << (base + Linhas{contador(QStringLiteral("Contrato.xml"), 12)}) << QStringLiteral("CONT_201701_00013.PDF") << QByteArray() << QStringList{"Contrato.xml|12"};
    QTest::newRow("sem contador: o arquivo anterior de mesmo nome volta") << base << QStringLiteral("CONT_201701_00012.PDF") << QByteArray("%PDF anterior") << QStringList{};
    // clang-format on
}

void TstContratos::confirmacaoRecusada()
{
    QFETCH(Linhas, linhas);
    QFETCH(QString, arquivo);
    QFETCH(QByteArray, anterior);
    QFETCH(QStringList, contadores);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    const Linhas recusa{
        sql(QStringLiteral("CREATE EXCEPTION CONFIRMACAO_RECUSADA 'confirmação recusada'")),
        sql(QStringLiteral("CREATE TRIGGER DOCUMENTO_ALTERADO FOR DOCUMENTOS_RTF AFTER UPDATE AS BEGIN "
                           "RDB$SET_CONTEXT('USER_TRANSACTION', 'DOCUMENTO', '1'); END")),
        sql(QStringLiteral("CREATE TRIGGER RECUSAR_CONFIRMACAO ON TRANSACTION COMMIT AS BEGIN "
                           "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DOCUMENTO') = '1') THEN "
                           "EXCEPTION CONFIRMACAO_RECUSADA; END"))};
    QVERIFY2(prepararContratos(e, registro, linhas + recusa), qPrintable(e.erro()));
    if (!anterior.isEmpty()) {
        QVERIFY(QDir().mkpath(e.pastaCarga()));
        QFile f(e.pastaCarga() + arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(anterior) == anterior.size());
    }
    const ResultadoGerador r = e.rodar(QStringLiteral("CONTRATO.XML"), CONTRATO);
    const QString esperado =
        QStringLiteral("ERRO|1|Não foi possível gravar o nome do arquivo ") + arquivo +
        QStringLiteral(" do documento do Contrato 0012/17 (modelo 1): o documento não foi "
                       "exportado. Causa: ");
    QVERIFY2(TextosGerador::textoLog(r.log).value(0).startsWith(esperado),
             qPrintable(TextosGerador::textoLog(r.log).join(QLatin1Char('\n'))));
    QCOMPARE(linhasDoBanco(e, DOCUMENTOS), QStringList{"1|ANTIGO.PDF"});
    QCOMPARE(linhasDoBanco(e, CONTADORES), contadores);
    if (anterior.isEmpty()) {
        QCOMPARE(arquivosDaPasta(e), QStringList{});
    } else {
        QCOMPARE(arquivosDaPasta(e), QStringList{arquivo});
        QFile f(e.pastaCarga() + arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), anterior);
    }
}

void TstContratos::contratoXml_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    const Linhas base = modelos() + Linhas{documentoContrato({})};
    const QString pdf = QStringLiteral("CONT_201701_00012.PDF");
    const QString registro = QStringLiteral("2|00000000012/2017|00000000000/2017|1|OBJETO|1|1000.00|0.00|16/"
                                            "01/2017|31/12/2017|ANA PAULA FERREIRA||"
                                            "|<nulo>||||08|CONT_201701_00012.PDF|");
    const QString nulo12 = QStringLiteral(" (Contrato: 00000000012/2017)");
    // clang-format off
    QTest::newRow("contrato do mês com o seu documento") << (base + Linhas{contrato({})}) << QStringList{registro} << QStringList{} << true;
    QTest::newRow("assinado no mês sem documento do mês: erro, sem linha") << (modelos() + Linhas{contrato({}), documentoContrato({.data = "2017-02-01"})}) << QStringList{} << QStringList{"ERRO|1|Não foi informado o Arquivo para o Contrato 0012/17|Entre no " + MENU_11} << false;
    QTest::newRow("documento do tipo 9 de janeiro de 2016: não conta") << (modelos() + Linhas{contrato({}), documentoContrato({.tipo = 9, .data = "2016-01-20"})}) << QStringList{} << QStringList{"ERRO|1|Não foi informado o Arquivo para o Contrato 0012/17|Entre no " + MENU_11} << false;
    QTest::newRow("só o tipo 9 no mês: sem erro e sem linha") << (modelos() + Linhas{contrato({}), documentoContrato({.tipo = 9})}) << QStringList{} << QStringList{} << false;
    QTest::newRow("tipo 9 em PDF do mês: nome do fundamento no lugar do PDF vazio") << (modelos() + Linhas{contrato({}), documentoContrato({.extensao = "RTF"}), documentoContrato({.codigo = 2, .tipo = 9}), contador("Contrato.xml", 0)}) << QStringList{"2|00000000012/2017|00000000000/2017|1|OBJETO|1|1000.00|0.00|16/01/2017|31/12/2017|ANA PAULA FERREIRA|||<nulo>||||08|CONT_201701_00002.PDF|CONT_201701_00001.RTF"} << QStringList{} << true;
    QTest::newRow("tipo 9 em PDF de janeiro de 2016: não é o fundamento deste mês") << (modelos() + Linhas{contrato({}), documentoContrato({.extensao = "RTF"}), documentoContrato({.codigo = 2, .tipo = 9, .data = "2016-01-20", .nome = "CONT_201601_00001.PDF"})}) << QStringList{"2|00000000012/2017|00000000000/2017|1|OBJETO|1|1000.00|0.00|16/01/2017|31/12/2017|ANA PAULA FERREIRA|||<nulo>||||08||CONT_201701_00012.RTF"} << QStringList{} << true;
    QTest::newRow("vazios: assinatura, vencimento, responsável, objeto") << (base + Linhas{contrato({.assinatura = nulo(), .vigencia = nulo(), .objeto = nulo(), .responsavel = nulo(), .cpfleg = nulo()})}) << QStringList{"2|00000000012/2017|00000000000/2017|1||1|1000.00|0.00|00/00/0000|00/00/0000||||<nulo>||||08|CONT_201701_00012.PDF|"} << QStringList{"ERRO|1|Data de Assinatura do Contrato não pode ser vazia" + nulo12 + "|" + MENU_11, "ERRO|1|Data de Vencimento do Contrato não pode ser vazia" + nulo12 + "|" + MENU_11, "ERRO|1|Nome do Responsável Juridico do Contrato não pode ser vazio" + nulo12 + "|" + MENU_12, "ERRO|1|Objetivo do Contrato não pode ser vazio" + nulo12 + "|" + MENU_12} << false;
    QTest::newRow("sem cadastro do CPF: o nome digitado") << (base + Linhas{contrato({.cpfleg = "000.000.000-00"})}) << QStringList{QString(registro).replace("ANA PAULA FERREIRA", "RESPONSÁVEL")} << QStringList{} << true;
    QTest::newRow("aditamento de valor (2) do mês: valor do aditivo, sem vencimento, e o PDF do aditivo") << (base + Linhas{contrato({.assinatura = "2016-12-01"}), aditamento("00003/17", "2017-01-10", "2017-12-31", 250, "2")}) << QStringList{"2|00000000012/2017|00000000003/2017|2|OBJETO|1|250.00|0.00|01/12/2016||ANA PAULA FERREIRA|||<nulo>||||08|CONT_201701_00012.PDF|"} << QStringList{} << true;
    QTest::newRow("dois aditamentos de valor lançados no mesmo dia: número e valor do mesmo, o de maior termo") << (base + Linhas{contrato({.assinatura = "2016-12-01"}), aditamento("00003/17", "2017-01-10", "2017-12-31", 250, "2"), aditamento("00004/17", "2017-01-10", "2017-12-31", 300, "2")}) << QStringList{"2|00000000012/2017|00000000004/2017|2|OBJETO|1|300.00|0.00|01/12/2016||ANA PAULA FERREIRA|||<nulo>||||08|CONT_201701_00012.PDF|"} << QStringList{} << true;
    QTest::newRow("aditamento de prazo (3): vencimento do aditivo, valor 0.00") << (base + Linhas{contrato({}), aditamento("00004/17", "2017-01-10", "2018-06-30", 0, "3")}) << QStringList{"2|00000000012/2017|00000000004/2017|3|OBJETO|1|0.00|0.00|16/01/2017|30/06/2018|ANA PAULA FERREIRA|||<nulo>||||08|CONT_201701_00012.PDF|"} << QStringList{} << true;
    QTest::newRow("histórico inválido (99): aviso e natureza 9") << (base + Linhas{contrato({}), aditamento("00005/17", "2017-01-10", "2018-06-30", 0, "X")}) << QStringList{"2|00000000012/2017|00000000005/2017|9|OBJETO|1|0.00|0.00|16/01/2017|30/06/2018|ANA PAULA FERREIRA|||<nulo>||||08|CONT_201701_00012.PDF|"} << QStringList{"ADVERTENCIA|1|Tipo de Histórico do Aditamento Inválido. (Contrato: 0012/17)|" + MENU_12 + " > Aba Aditamentos"} << true;
    QTest::newRow("aditivo sem o PDF do número do contrato: aviso") << (modelos() + Linhas{documentoContrato({}), contador("Contrato.xml", 0), contrato({}), aditamento("00003/17", "2017-01-10", "2017-12-31", 250, "2")}) << QStringList{"2|00000000012/2017|00000000003/2017|2|OBJETO|1|250.00|0.00|16/01/2017||ANA PAULA FERREIRA|||<nulo>||||08|CONT_201701_00001.PDF|"} << QStringList{advertenciaArquivo(1, pdf, "00000000012/2017")} << true;
    QTest::newRow("documento sem conteúdo nem nome: aviso") << (modelos() + Linhas{contrato({}), documentoContrato({.arquivo = QVariant()})}) << QStringList{"2|00000000012/2017|00000000000/2017|1|OBJETO|1|1000.00|0.00|16/01/2017|31/12/2017|ANA PAULA FERREIRA|||<nulo>||||08||"} << QStringList{advertenciaArquivo(1, "", "00000000012/2017")} << true;
    QTest::newRow("dois documentos do mês: duas linhas") << (base + Linhas{contrato({}), documentoContrato({.codigo = 2, .tipo = 2}), contador("Contrato.xml", 0)}) << QStringList{QString(registro).replace("00012.PDF", "00001.PDF"), QString(registro).replace("00012.PDF", "00002.PDF")} << QStringList{} << true;
    QTest::newRow("parecer por OAB (\"o \"): o parecerista e os dez primeiros dígitos da OAB") << (base + Linhas{contrato({.numlic = 7, .proclic = "000007/17", .modali = "OBRA CONVITE"}), sql("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO) VALUES (70, 7)"), sql("INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, PARECERRESP, PARECERRESPTPDOC, PARECERRESPDOC) VALUES (70, 1, '000072017', 'DR. PARECERISTA', 'o ', 'MT-12.345.678.901')")}) << QStringList{"2|00000000012/2017|00000000000/2017|1|OBJETO|1|1000.00|0.00|16/01/2017|31/12/2017|DR. PARECERISTA|1234567890||<nulo>|||00000000007/2017|02|CONT_201701_00012.PDF|"} << QStringList{} << true;
    QTest::newRow("modalidade pelo fundamento: dispensa") << (base + Linhas{contrato({.flegal = "DISPENSA ART. 24", .modali = "PREGÃO PRESENCIAL"})}) << QStringList{registro} << QStringList{} << true;
    QTest::newRow("modalidade pelo texto: pregão eletrônico") << (base + Linhas{contrato({.modali = "PREGÃO ELETRÔNICO SRP"})}) << QStringList{QString(registro).replace("|08|", "|13|")} << QStringList{} << true;
    QTest::newRow("outra entidade: fora") << (base + Linhas{contrato({.empresa = 2})}) << QStringList{} << QStringList{} << false;
    // clang-format on
}

void TstContratos::contratoXml()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(prepararContratos(e, registro, linhas), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("CONTRATO.XML"), CONTRATO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

// Sem tela: só o contrato do mês sem o PDF do fundamento jurídico, com o código e o texto próprios; nenhuma
// verificação das linhas.
void TstContratos::contratoSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(prepararContratos(e, registro,
                               modelos() +
                                   Linhas{contrato({.objeto = nulo()}), documentoContrato({}),
                                          contrato({.codigo = "0013/17"}),
                                          documentoContrato({.codigo = 2, .tipo = 9, .chave = "0013/17"})}),
             qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("CONTRATO.XML"), CONTRATO);
    QCOMPARE(TextosGerador::textoLog(r.log),
             QStringList{"ERRO|1|Não foi informado o Arquivo PDF para o Contrato 0012/17|" + MENU_12});
    QCOMPARE(e.tabelaLog().texto(0, QStringLiteral("erro")), QStringLiteral("CONTRATOS.00001"));
    QCOMPARE(r.registros.quantidade(), 1);
    QVERIFY(r.gravado);
}

// Um contrato do mês é uma linha por documento, por mais cadastros que o CPF do responsável jurídico tenha,
// por mais processos que o número da sua licitação tenha e por mais convênios que o tenham: o nome do
// primeiro cadastro que tem nome (menor CODIF), com um aviso quando os nomes diferem; o processo do número
// aberto por último até a assinatura; o convênio cadastrado primeiro (menor código), com um aviso.
void TstContratos::umaLinhaPorDocumento_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>(
        "registros"); // CONT_Numero|CONT_NomeRespJuridico|PLIC_Numero|MLIC_Codigo|CONV_Numero
    QTest::addColumn<QString>("total"); // a soma de CONT_Valor
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    const Linhas base = modelos() + Linhas{documentoContrato({})};
    const auto fornecedor = [](int codif, const QVariant &nome) {
        return sql(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (?, ?, '123.456.789-09')"),
                   {codif, nome});
    };
    // O processo numlic do número 7, aberto em abertura, com a modalidade do Tribunal.
    const auto processo = [](int numlic, const QString &abertura, const QString &modalidade) {
        return Linhas{
            sql(QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO) VALUES (?, 7)"), {numlic}),
            sql(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, DATAE, ESPECIETCE) "
                               "VALUES (?, 1, '000007017', ?, ?)"),
                {numlic, abertura, modalidade})};
    };
    const Contrato licitado{.numlic = 7, .proclic = "000007/17"};
    const QString aviso = QStringLiteral(
        "ADVERTENCIA|1|CPF/CNPJ 123.456.789-09 do Responsável Jurídico do Contrato cadastrado mais de uma "
        "vez com "
        "nomes diferentes (301 - ANA PAULA FERREIRA; 302 - ANA P. FERREIRA): enviado o nome do cadastro 301, "
        "ANA PAULA FERREIRA (Contrato: 00000000012/2017)|Módulo Contas > Cadastros Auxiliares > 3 - "
        "Fornecedores");
    // clang-format off
    QTest::newRow("CPF com um cadastro") << (base + Linhas{contrato({})}) << QStringList{"00000000012/2017|ANA PAULA FERREIRA||08|"} << "1000.00" << QStringList{} << true;
    QTest::newRow("CPF cadastrado duas vezes com nomes diferentes: uma linha, o primeiro cadastro, aviso") << (base + Linhas{contrato({}), fornecedor(302, "ANA P. FERREIRA")}) << QStringList{"00000000012/2017|ANA PAULA FERREIRA||08|"} << "1000.00" << QStringList{aviso} << true;
    QTest::newRow("CPF cadastrado duas vezes com o mesmo nome: uma linha, sem aviso") << (base + Linhas{contrato({}), fornecedor(302, "ANA PAULA FERREIRA")}) << QStringList{"00000000012/2017|ANA PAULA FERREIRA||08|"} << "1000.00" << QStringList{} << true;
    QTest::newRow("primeiro cadastro sem nome: o nome do cadastro que tem") << (base + Linhas{contrato({}), sql("UPDATE DESFOR SET NOME = NULL WHERE CODIF = 301"), fornecedor(302, "ANA P. FERREIRA")}) << QStringList{"00000000012/2017|ANA P. FERREIRA||08|"} << "1000.00" << QStringList{} << true;
    QTest::newRow("parecer por OAB: o nome do parecerista, sem aviso dos cadastros do CPF") << (base + Linhas{contrato(licitado), fornecedor(302, "ANA P. FERREIRA"), sql("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO) VALUES (70, 7)"), sql("INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, PARECERRESP, PARECERRESPTPDOC, PARECERRESPDOC) VALUES (70, 1, '000072017', 'DR. PARECERISTA', 'O', '123')")}) << QStringList{"00000000012/2017|DR. PARECERISTA|00000000007/2017|08|"} << "1000.00" << QStringList{} << true;
    QTest::newRow("número de licitação de dois processos, de 2016 e de 2017: uma linha, o de 2017") << (base + Linhas{contrato(licitado)} + processo(70, "2016-05-02", "02") + processo(71, "2017-01-05 10:00", "05")) << QStringList{"00000000012/2017|ANA PAULA FERREIRA|00000000007/2017|05|"} << "1000.00" << QStringList{} << true;
    QTest::newRow("processo aberto no dia da assinatura conta; o aberto depois não") << (base + Linhas{contrato(licitado)} + processo(70, "2017-01-16 15:00", "02") + processo(71, "2017-01-17", "05")) << QStringList{"00000000012/2017|ANA PAULA FERREIRA|00000000007/2017|02|"} << "1000.00" << QStringList{} << true;
    QTest::newRow("dois processos abertos depois da assinatura: o primeiro aberto") << (base + Linhas{contrato(licitado)} + processo(70, "2017-03-01", "02") + processo(71, "2017-02-01", "05")) << QStringList{"00000000012/2017|ANA PAULA FERREIRA|00000000007/2017|05|"} << "1000.00" << QStringList{} << true;
    QTest::newRow("contrato de dois convênios: uma linha, o primeiro cadastrado, aviso") << (base + Linhas{contrato({}), convenioDoContrato(8), convenioDoContrato(7)}) << QStringList{"00000000012/2017|ANA PAULA FERREIRA||08|00000000007/2016"} << "1000.00" << QStringList{"ADVERTENCIA|1|Contrato 0012/17 ligado a mais de um Convênio (código 7, nº 7/2016; código 8, nº 8/2016): enviado o Convênio de código 7|Módulo Contas > Cadastros Auxiliares > 8 - Convênios"} << true;
    QTest::newRow("contrato de um convênio: sem aviso") << (base + Linhas{contrato({}), convenioDoContrato(8)}) << QStringList{"00000000012/2017|ANA PAULA FERREIRA||08|00000000008/2016"} << "1000.00" << QStringList{} << true;
    // clang-format on
}

void TstContratos::umaLinhaPorDocumento()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QString, total);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(prepararContratos(e, registro, linhas), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("CONTRATO.XML"), CONTRATO);
    QCOMPARE(TextosGerador::projetar(r.registros, {"CONT_Numero", "CONT_NomeRespJuridico", "PLIC_Numero",
                                                   "MLIC_Codigo", "CONV_Numero"}),
             registros);
    QCOMPARE(TextosGerador::repetidas(TextosGerador::linhas(r.registros)), QStringList());
    QCOMPARE(TextosGerador::total(r.registros, QStringLiteral("CONT_Valor")), total);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, gravado);
}

void TstContratos::publicacao_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("pdfs"); // postos na pasta da carga antes
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    const Linhas base = modelos() + Linhas{contrato({})};
    const QString linha = QStringLiteral(
        "00000000012/2017|00000000000/2017|2|18/01/2017|%1|DIÁRIO OFICIAL|PCONT_201701_00012.PDF");
    // clang-format off
    QTest::newRow("publicação do contrato (4): tipo 1") << (base + Linhas{documentoContrato({.tipo = 4, .data = "2017-01-18"})}) << QStringList{} << QStringList{linha.arg(1)} << QStringList{};
    QTest::newRow("anulação (5) e rescisão (6): tipo 3") << (base + Linhas{documentoContrato({.tipo = 5, .data = "2017-01-18"})}) << QStringList{} << QStringList{linha.arg(3)} << QStringList{};
    QTest::newRow("rescisão (6): tipo 3") << (base + Linhas{documentoContrato({.tipo = 6, .data = "2017-01-18"})}) << QStringList{} << QStringList{linha.arg(3)} << QStringList{};
    QTest::newRow("paralisação (7): tipo 2") << (base + Linhas{documentoContrato({.tipo = 7, .data = "2017-01-18"})}) << QStringList{} << QStringList{linha.arg(2)} << QStringList{};
    QTest::newRow("termo de aditamento: natureza 2, número do aditivo") << (base + Linhas{aditamento("00003/17", "2017-01-10", "2017-12-31", 0, "3"), documentoContrato({.tipo = 4, .data = "2017-01-18", .termo = "00003/17"})}) << QStringList{} << QStringList{"00000000012/2017|00000000003/2017|2|18/01/2017|1|DIÁRIO OFICIAL|PCONT_201701_00012.PDF"} << QStringList{};
    QTest::newRow("termo 01, sem barra: o ano da data do aditamento") << (base + Linhas{aditamento("01", "2017-01-10", "2017-12-31", 0, "3"), documentoContrato({.tipo = 4, .data = "2017-01-18", .termo = "01"})}) << QStringList{} << QStringList{"00000000012/2017|00000000001/2017|2|18/01/2017|1|DIÁRIO OFICIAL|PCONT_201701_00012.PDF"} << QStringList{};
    QTest::newRow("termo sem aditamento: natureza 1") << (base + Linhas{documentoContrato({.tipo = 4, .data = "2017-01-18", .termo = "00009/17"})}) << QStringList{} << QStringList{linha.arg(1)} << QStringList{};
    QTest::newRow("sem conteúdo nem arquivo na pasta: aviso") << (base + Linhas{documentoContrato({.tipo = 4, .data = "2017-01-18", .arquivo = QVariant(), .nome = "PCONT_201612_00001.PDF"})}) << QStringList{} << QStringList{"00000000012/2017|00000000000/2017|2|18/01/2017|1|DIÁRIO OFICIAL|PCONT_201612_00001.PDF"} << QStringList{advertenciaArquivo(1, "PCONT_201612_00001.PDF", "0012/17")};
    QTest::newRow("nome fora do layout com o arquivo na pasta: aviso") << (base + Linhas{documentoContrato({.tipo = 4, .data = "2017-01-18", .arquivo = QVariant(), .nome = "EXTRATO.PDF"})}) << QStringList{"EXTRATO.PDF"} << QStringList{"00000000012/2017|00000000000/2017|2|18/01/2017|1|DIÁRIO OFICIAL|EXTRATO.PDF"} << QStringList{"ADVERTENCIA|1|Nome do Arquivo PDF da Publicação do Contrato não está de acordo com o Layout do TCE-MT (Contrato Nº : 0012/17)|Contas > Cad.Auxiliares > Contratos > Imprimir > Imprimir Doc. Para Contrato"};
    QTest::newRow("outro mês: fora") << (base + Linhas{documentoContrato({.tipo = 4, .data = "2017-02-18"})}) << QStringList{} << QStringList{} << QStringList{};
    // clang-format on
}

void TstContratos::publicacao()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, pdfs);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(prepararContratos(e, registro, linhas), qPrintable(e.erro()));
    QDir().mkpath(e.pastaCarga());
    for (const QString &pdf : pdfs) {
        QFile f(e.pastaCarga() + pdf);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const ResultadoGerador r = e.rodar(QStringLiteral("PUBLICACAO_CONTRATO.XML"), PUBLICACAO_CONTRATO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
}

void TstContratos::acompanhamento_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("arquivos");
    // clang-format off
    QTest::newRow("contrato de tipo 2: linha") << (modelos() + Linhas{contrato({}), documentoContrato({.tipo = 3, .data = "2017-01-31"})}) << QStringList{"00000000012/2017|00000000000/2017|2|31/01/2017|CONTAC_201701_00012.PDF"} << QStringList{"CONTAC_201701_00012.PDF"};
    QTest::newRow("contrato de tipo 1: exportado, sem linha") << (modelos() + Linhas{contrato({.tipo = "01"}), documentoContrato({.tipo = 3, .data = "2017-01-31"})}) << QStringList{} << QStringList{"CONTAC_201701_00012.PDF"};
    QTest::newRow("contrato de 2016: pelo ano") << (modelos() + Linhas{contrato({.codigo = "0012/16", .ano = 2016, .tipo = "21"}), documentoContrato({.tipo = 3, .chave = "0012/16", .data = "2017-01-31"})}) << QStringList{"00000000012/2016|00000000000/2016|21|31/01/2017|CONTAC_201701_16012.PDF"} << QStringList{"CONTAC_201701_16012.PDF"};
    // clang-format on
}

void TstContratos::acompanhamento()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, arquivos);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(prepararContratos(e, registro, linhas), qPrintable(e.erro()));
    const ResultadoGerador r =
        e.rodar(QStringLiteral("CONTRATO_ACOMPANHAMENTO.XML"), CONTRATO_ACOMPANHAMENTO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), QStringList());
    QCOMPARE(arquivosDaPasta(e), arquivos);
}

void TstContratos::fiscal_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<bool>("inicial");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    const QString linha =
        QStringLiteral("00000000012/2017|00000000000/2017|2|%1|1|16/01/2017|CONTF_201701_00012.PDF");
    // clang-format off
    QTest::newRow("CPF pontuado de novo") << (modelos() + Linhas{contrato({.cpfleg = "123 456 789 09"}), documentoContrato({.tipo = 8})}) << false << QStringList{linha.arg("123.456.789-09")} << QStringList{};
    QTest::newRow("CNPJ") << (modelos() + Linhas{contrato({.cpfleg = "33444555000181"}), documentoContrato({.tipo = 8})}) << false << QStringList{linha.arg("33.444.555/0001-81")} << QStringList{};
    QTest::newRow("doze dígitos: CEI") << (modelos() + Linhas{contrato({.cpfleg = "123456789012"}), documentoContrato({.tipo = 8})}) << false << QStringList{linha.arg("12.345.67890-12")} << QStringList{};
    QTest::newRow("sem CPF: erro") << (modelos() + Linhas{contrato({.cpfleg = nulo()}), documentoContrato({.tipo = 8})}) << false << QStringList{linha.arg("")} << QStringList{"ERRO|1|CPF do Fiscal do Contrato não informado.|Complete para o contrato: 0012/17"};
    QTest::newRow("documento de outro mês de um contrato do mês: linha com o nome anterior") << (modelos() + Linhas{contrato({}), documentoContrato({.tipo = 8, .data = "2016-12-20", .nome = "CONTF_201612_00003.PDF"})}) << false << QStringList{"00000000012/2017|00000000000/2017|2|123.456.789-09|1|16/01/2017|CONTF_201612_00003.PDF"} << QStringList{};
    QTest::newRow("contrato assinado antes: sem linha") << (modelos() + Linhas{contrato({.assinatura = "2016-12-01"}), documentoContrato({.tipo = 8})}) << false << QStringList{} << QStringList{};
    QTest::newRow("carga inicial: sem linhas") << (modelos() + Linhas{contrato({}), documentoContrato({.tipo = 8})}) << true << QStringList{} << QStringList{};
    QTest::newRow("contrato de dois convênios: uma linha") << (modelos() + Linhas{contrato({}), documentoContrato({.tipo = 8}), convenioDoContrato(8), convenioDoContrato(7)}) << false << QStringList{linha.arg("123.456.789-09")} << QStringList{};
    // clang-format on
}

void TstContratos::fiscal()
{
    QFETCH(Linhas, linhas);
    QFETCH(bool, inicial);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(prepararContratos(e, registro, linhas), qPrintable(e.erro()));
    if (inicial) {
        definirCarga(e.contexto(), {.tipo = CargaInicial});
    }
    const ResultadoGerador r = e.rodar(QStringLiteral("CONTRATO_FISCAL.XML"), CONTRATO_FISCAL);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::repetidas(TextosGerador::linhas(r.registros)), QStringList());
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    if (inicial)
        QVERIFY(arquivosDaPasta(e).isEmpty());
}

void TstContratos::contratado_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    const QString linha = QStringLiteral("00000000012/2017|00000000000/2017|2|33.444.555/0001-81");
    // clang-format off
    QTest::newRow("assinado no mês com três aditamentos: uma linha") << Linhas{contrato({}), aditamento("00001/17", "2017-02-01", "2017-12-31", 0, "3"), aditamento("00002/17", "2017-03-01", "2017-12-31", 0, "3"), aditamento("00003/17", "2017-04-01", "2017-12-31", 0, "3")} << QStringList{linha} << QStringList{};
    QTest::newRow("assinado antes, aditamento inscrito no mês: o aditivo em vigor") << Linhas{contrato({.assinatura = "2016-11-01"}), aditamento("00003/17", "2017-01-10", "2017-12-31", 100, "2", "2017-01-10")} << QStringList{"00000000012/2017|00000000003/2017|2|33.444.555/0001-81"} << QStringList{};
    QTest::newRow("termo 01/2017: o ano depois da barra") << Linhas{contrato({.assinatura = "2016-11-01"}), aditamento("01/2017", "2017-01-10", "2017-12-31", 100, "2", "2017-01-10")} << QStringList{"00000000012/2017|00000000001/2017|2|33.444.555/0001-81"} << QStringList{};
    QTest::newRow("termo 0001/17: dois dígitos são 20YY") << Linhas{contrato({.assinatura = "2016-11-01"}), aditamento("0001/17", "2017-01-10", "2017-12-31", 100, "2", "2017-01-10")} << QStringList{"00000000012/2017|00000000001/2017|2|33.444.555/0001-81"} << QStringList{};
    QTest::newRow("termo 0001/2017: o termo inteiro") << Linhas{contrato({.assinatura = "2016-11-01"}), aditamento("0001/2017", "2017-01-10", "2017-12-31", 100, "2", "2017-01-10")} << QStringList{"00000000012/2017|00000000001/2017|2|33.444.555/0001-81"} << QStringList{};
    QTest::newRow("termo 01, sem barra, de dezembro de 2016: o ano da data do aditivo") << Linhas{contrato({.assinatura = "2016-11-01"}), aditamento("01", "2016-12-20", "2017-12-31", 100, "2", "2017-01-10")} << QStringList{"00000000012/2017|00000000001/2016|2|33.444.555/0001-81"} << QStringList{};
    QTest::newRow("termo 01/207: erro com o aditivo, sem número") << Linhas{contrato({.assinatura = "2016-11-01"}), aditamento("01/207", "2017-01-10", "2017-12-31", 100, "2", "2017-01-10")} << QStringList{"00000000012/2017||2|33.444.555/0001-81"} << QStringList{"ERRO|1|O Ano do Aditivo deve vir depois da barra do Termo, com 2 ou 4 dígitos (Contrato: 0012/17 - Aditivo: 01/207)|" + MENU_12 + " > Aba Aditamentos"};
    QTest::newRow("contratado sem dígitos: erro e identificação vazia") << Linhas{contrato({.codif = 1}), sql("UPDATE DESFOR SET INSMF = 'ISENTO' WHERE CODIF = 1")} << QStringList{"00000000012/2017|00000000000/2017|2|"} << QStringList{"ERRO|1|CPF/CNPJ do Contratado (Código: 1) não pode ser vazio|" + MENU_12};
    QTest::newRow("tipo vazio: erro") << Linhas{contrato({.tipo = nulo()})} << QStringList{"00000000012/2017|00000000000/2017|0|33.444.555/0001-81"} << QStringList{"ERRO|1|Tipo do Contrato n.º 00000000012/2017 não pode ser vazio|" + MENU_12};
    QTest::newRow("contratado fora do cadastro: fora") << Linhas{contrato({.codif = 999})} << QStringList{} << QStringList{};
    // clang-format on
}

void TstContratos::contratado()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(prepararContratos(e, registro, linhas), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("CONTRATADO.XML"), CONTRATADO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
}

void TstContratos::contratadoCertidao_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    const Linhas base{contrato({})};
    const QString linha = QStringLiteral(
        "00000000012/2017|00000000000/2017|2|33.444.555/0001-81|0123/2017|01|05/01/2017|04/07/2017");
    const QString de = QStringLiteral(" do Contratado (Código: 300)");
    // clang-format off
    QTest::newRow("certidão do mês") << (base + Linhas{certidao({})}) << QStringList{linha} << QStringList{};
    QTest::newRow("duas certidões do mês: duas linhas") << (base + Linhas{certidao({}), certidao({.numero = "0200/2017"})}) << QStringList{linha, "00000000012/2017|00000000000/2017|2|33.444.555/0001-81|0200/2017|01|05/01/2017|04/07/2017"} << QStringList{};
    QTest::newRow("mesmo número com outro tipo: repetida, aviso e fora") << (base + Linhas{certidao({}), certidao({.tipo = "02"})}) << QStringList{linha} << QStringList{"ADVERTENCIA|2|Numero do Documento \"0123/2017\" duplicado para o CNPJ \"33.444.555/0001-81\". Observação: O registro foi considerado somente os Numeros, portanto procure o Código parecido com o citado ignorando letras e outros caracteres. (Contratado: 300)|" + MENU_CERTIDAO};
    QTest::newRow("válida até o dia da emissão: sem erro") << (base + Linhas{certidao({.validade = "2017-01-05"})}) << QStringList{"00000000012/2017|00000000000/2017|2|33.444.555/0001-81|0123/2017|01|05/01/2017|05/01/2017"} << QStringList{};
    QTest::newRow("validade antes da emissão: erro, comparadas como datas") << (base + Linhas{certidao({.emissao = "2017-01-05", .validade = "2016-12-31"})}) << QStringList{"00000000012/2017|00000000000/2017|2|33.444.555/0001-81|0123/2017|01|05/01/2017|31/12/2016"} << QStringList{"ERRO|1|A Data de Validade \"31/12/2016\" não pode ser Menor qua a Data de Emissão \"05/01/2017\"" + de + "|" + MENU_CERTIDAO};
    QTest::newRow("vazios: número, tipo, datas") << (base + Linhas{certidao({.numero = nulo(), .tipo = nulo(), .emissao = nulo(), .validade = nulo()})}) << QStringList{"00000000012/2017|00000000000/2017|2|33.444.555/0001-81|||00/00/0000|00/00/0000"} << QStringList{"ERRO|1|O Código da Certidão" + de + " não pode ser vazio|" + MENU_12, "ERRO|1|Tipo de Certidão" + de + " não pode ser vazio|" + MENU_CERTIDAO, "ERRO|1|Data da Emissão da Certidão" + de + " não pode ser vazio|" + MENU_CERTIDAO, "ERRO|1|Data de Validade" + de + " não pode ser vazio|" + MENU_CERTIDAO};
    QTest::newRow("certidão de outro mês: fora") << (base + Linhas{certidao({.tribunal = "2017-02-01"})}) << QStringList{} << QStringList{};
    // clang-format on
}

void TstContratos::contratadoCertidao()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(prepararContratos(e, registro, linhas), qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(QStringLiteral("CONTRATADO_CERTIDAO.XML"), CONTRATADO_CERTIDAO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
}

// Sem tela: a publicação e o acompanhamento não procuram os arquivos; o fiscal ausente e as verificações do
// contratado e das certidões (a repetida, pelo mesmo número, também) levam o código do arquivo.
void TstContratos::codigosSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(
        prepararContratos(
            e, registro,
            modelos() +
                Linhas{contrato({.tipo = nulo(), .cpfleg = nulo()}), documentoContrato({.tipo = 8}),
                       documentoContrato({.codigo = 2, .tipo = 4, .arquivo = QVariant(), .nome = "X.PDF"}),
                       certidao({.tipo = nulo()}), certidao({.emissao = nulo()})}),
        qPrintable(e.erro()));
    QVERIFY(e.rodar(QStringLiteral("PUBLICACAO_CONTRATO.XML"), PUBLICACAO_CONTRATO).log.isEmpty());
    e.rodar(QStringLiteral("CONTRATO_FISCAL.XML"), CONTRATO_FISCAL);
    e.rodar(QStringLiteral("CONTRATADO.XML"), CONTRATADO);
    e.rodar(QStringLiteral("CONTRATADO_CERTIDAO.XML"), CONTRATADO_CERTIDAO);
    QStringList codigos;
    for (int i = 0; i < e.tabelaLog().quantidade(); ++i)
        codigos << e.tabelaLog().texto(i, QStringLiteral("erro"));
    QCOMPARE(codigos, (QStringList{"CONTRATO_FISCAL.0001", "CONTRATADO.00001", "CONTRATADO_CERTIDAO.00003",
                                   "CONTRATADO_CERTIDAO.00004", "CONTRATADO_CERTIDAO.00004",
                                   "CONTRATADO_CERTIDAO.00005", "CONTRATADO_CERTIDAO.00008"}));
}

void TstContratos::selecaoInicial_data()
{
    QTest::addColumn<bool>("semTela");
    QTest::newRow("formulário") << false;
    QTest::newRow("sem tela: a seleção do mês, nada no mês 99") << true;
}

// A carga inicial (que não chama estes geradores, mas eles têm a sua seleção): os contratos assinados antes
// do exercício e vigentes nele (o CONTRATO também os do exercício, com ou sem documento); todas as
// certidões dos seus contratados, a sem número como aviso.
void TstContratos::selecaoInicial()
{
    QFETCH(bool, semTela);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    QVERIFY2(
        prepararContratos(e, registro,
                          modelos() + Linhas{contrato({.codigo = "0012/16",
                                                       .ano = 2016,
                                                       .assinatura = "2016-03-01",
                                                       .vigencia = "2017-06-30"}),
                                             contrato({.codigo = "0013/16",
                                                       .ano = 2016,
                                                       .assinatura = "2016-03-01",
                                                       .vigencia = "2016-12-31"}),
                                             contrato({.codigo = "0014/17", .assinatura = "2017-02-01"}),
                                             documentoContrato({.chave = "0012/16", .data = "2016-03-01"}),
                                             certidao({.numero = nulo(), .tribunal = "2015-06-01"})}),
        qPrintable(e.erro()));
    definirCarga(e.contexto(), {.tipo = CargaInicial});
    const ResultadoGerador contrato = e.rodar(QStringLiteral("CONTRATO.XML"), CONTRATO);
    const ResultadoGerador contratado = e.rodar(QStringLiteral("CONTRATADO.XML"), CONTRATADO);
    const ResultadoGerador certidoes =
        e.rodar(QStringLiteral("CONTRATADO_CERTIDAO.XML"), CONTRATADO_CERTIDAO);
    const QStringList campos{QStringLiteral("CONT_Numero"), QStringLiteral("CONT_NumAditivo")};
    const QStringList contratos{"00000000012/2016|00000000000/2016", "00000000014/2017|00000000000/2017"};
    const QStringList aviso{
        "ADVERTENCIA|1|O Código da Certidão do Contratado (Código: 300) não pode ser vazio|" + MENU_12};
    QCOMPARE(TextosGerador::projetar(contrato.registros, campos), semTela ? QStringList() : contratos);
    QCOMPARE(TextosGerador::projetar(contratado.registros, campos),
             semTela ? QStringList() : contratos.mid(0, 1));
    QCOMPARE(TextosGerador::textoLog(certidoes.log), semTela ? QStringList() : aviso);
}

} // namespace

QTEST_GUILESS_MAIN(TstContratos)
#include "tst_contratos.moc"
