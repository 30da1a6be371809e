#pragma once

// Linhas da despesa para os testes dos geradores de empenho e de liquidação: fichas (DESDIS), empenhos,
// reforços e anulações (DESPES), liquidações e suas anulações (VIEWLIQ), notas fiscais, pagamentos,
// ordens de pagamento, autorizadores, obras, contratos e convênios, montadas com valores padrão e gravadas
// na cópia do banco modelo depois de esvaziadas as tabelas que a demonstração preenche.
#include "DespesaDivida.h"
#include "ExecutorGerador.h"
#include "LinhasTeste.h"
#include "PastasTeste.h"
#include "RegistroGeradores.h"
#include "TabelaMemoria.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <functional>

namespace fixturaDespesa
{

using linhasTeste::Linha;
using linhasTeste::Linhas;
using linhasTeste::nulo;
using linhasTeste::sql;

// Uma ficha da entidade 1; os valores padrão dão o órgão 03, a unidade 01 (001), a funcional
// 10.301.0010.1003 e a fonte 1.0.01 com a destinação 000001.
struct Ficha {
    int ficha = 1;
    int empresa = 1;
    QString orgao = QStringLiteral("03");
    QString unidade = QStringLiteral("01");
    QString subfuncao = QStringLiteral("301");
    QString projativ = QStringLiteral("1003");
    QString extra = QStringLiteral("N");
    QVariant tipo = nulo();
};

inline Linha ficha(const Ficha &f)
{
    return sql(QStringLiteral(
                   "INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, "
                   "PROJATIV, EXTRA, TIPO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, DOTAC) VALUES (?, ?, "
                   "'02', ?, ?, '10', ?, '0010', ?, ?, ?, '1', '0', '1', '1', 0)"),
               {f.ficha, f.empresa, f.orgao, f.unidade, f.subfuncao, f.projativ, f.extra, f.tipo});
}

// Um empenho ordinário de material (3.3.90.30.01) por dispensa, do fornecedor 1 da demonstração (CNPJ
// 12.345.678/0001-95), de 10/01/2017.
struct Empenho {
    int pkemp = 1;
    int nempg = 1;
    int ficha = 1;
    QString data = QStringLiteral("2017-01-10");
    QString tpem = QStringLiteral("OR");
    QString valor = QStringLiteral("100");
    QVariant codif = 1;
    QString catec = QStringLiteral("3.3.90.30");
    QString elemento = QStringLiteral("30");
    QString desdobro = QStringLiteral("01");
    QVariant subdesdobro = nulo();
    QVariant produ = QStringLiteral("MATERIAL");
    QVariant licit = QStringLiteral("DISPENSA");
    QVariant tipoFundmt = nulo();
    QVariant proclic = nulo();
    QVariant numlic = nulo();
    QVariant numlicmod = nulo();
    QVariant contrato = nulo();
    QVariant convenio = nulo();
    QVariant codobra = nulo();
    QVariant pkempa = nulo();
    QVariant assistTipo = nulo();
    QVariant concTipo = nulo();
    QVariant rpps = nulo();
};

inline Linha empenho(const Empenho &e)
{
    return sql(QStringLiteral(
                   "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, CODIF, CATEC, CATEGORIA, "
                   "GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, PRODU, LICIT, TIPO_FUNDMT, PROCLIC, "
                   "NUMLIC, NUMLICMOD, CONTRATO, CONVENIO, CODOBRA, PKEMPA, ASSIST_TIPO, CONC_TIPO, "
                   "TIPO_DESPESA_RPPS) VALUES (?, ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)), ?, ?, '3', '3', "
                   "'90', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {e.pkemp,    e.nempg,      e.ficha,    e.data,       e.tpem,        e.valor,
                e.codif,    e.catec,      e.elemento, e.desdobro,   e.subdesdobro, e.produ,
                e.licit,    e.tipoFundmt, e.proclic,  e.numlic,     e.numlicmod,   e.contrato,
                e.convenio, e.codobra,    e.pkempa,   e.assistTipo, e.concTipo,    e.rpps});
}

// Uma liquidação (valor positivo) ou anulação de liquidação (valor negativo, com a sequência anulada).
struct Liquidacao {
    int pkemp = 1;
    int numsub = 1;
    QString data = QStringLiteral("2017-01-20");
    QString valor = QStringLiteral("100");
    QVariant doc = QStringLiteral("NOTA FISCAL 1");
    QVariant numsuba = nulo();
    QVariant produ = QStringLiteral("LIQUIDAÇÃO");
    QVariant codper = nulo();
    QVariant dtatesto = QStringLiteral("2017-01-20");
    QVariant codifAtesto = nulo();
};

inline Linha liquidacao(const Liquidacao &l)
{
    return sql(
        QStringLiteral(
            "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, DOC, NUMSUBA, PRODU, CODPER, DTATESTO, "
            "CODIF_RESPATESTO) VALUES (?, ?, ?, CAST(? AS NUMERIC(15,2)), ?, ?, ?, ?, ?, ?)"),
        {l.pkemp, l.numsub, l.data, l.valor, l.doc, l.numsuba, l.produ, l.codper, l.dtatesto, l.codifAtesto});
}

inline Linha nota(int pkemp, int numsub, const QString &numero)
{
    return sql(QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA) VALUES (?, ?, ?)"),
               {pkemp, numsub, numero});
}

// O pagamento (sub-registro numsubPagamento do empenho) da liquidação numsub, com a sua ordem de pagamento
// quando dataOrdem não é nula.
inline Linhas pagamento(int pkemp, int numsub, int numsubPagamento, int ordem, const QVariant &dataOrdem)
{
    Linhas r{
        sql(QStringLiteral("INSERT INTO VIEWVAPAG (PKEMP, NUMSUB) VALUES (?, ?)"), {pkemp, numsubPagamento}),
        sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (?, ?, ?)"),
            {pkemp, numsubPagamento, numsub})};
    if (!dataOrdem.isNull())
        r << sql(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, DATAE) VALUES (?, 1, ?)"),
                 {ordem, dataOrdem})
          << sql(QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (?, ?, ?)"),
                 {pkemp, numsubPagamento, ordem});
    return r;
}

inline Linha autorizador(const QString &matricula)
{
    return sql(QStringLiteral(
                   "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, MATRICULA_TCE) VALUES ('02', '03', "
                   "'01', ?)"),
               {matricula});
}

// A obra de número e ano dados, com o código do GeoObras "GEO-<número>" (as de outro ano que não 2017,
// "GEO-<número>-<ano>").
inline Linha obra(const QString &numero, const QVariant &tipo, const QString &ano = QStringLiteral("2017"))
{
    const QString geo =
        QStringLiteral("GEO-") + numero + (ano == QLatin1String("2017") ? QString() : QLatin1Char('-') + ano);
    return sql(
        QStringLiteral("INSERT INTO CADOBRA (NUMERO, ANO, COD_GEOOBRA, TCEMT_TIPOENG) VALUES (?, ?, ?, ?)"),
        {numero, ano, geo, tipo});
}

using TextosGerador::projetar;

using TextosGerador::total;

// Os registros que repetem um anterior campo a campo: um registro do arquivo é uma linha da sua origem, e
// nenhuma junção pode repeti-la.
inline QStringList repetidos(const TabelaMemoria &t)
{
    return TextosGerador::repetidas(TextosGerador::linhas(t));
}

// As opções por entidade de uma lista de palavras: "global" (CkTratarEmpenhoGlobal), "unidade"
// (CkZeroADireitaNaUnidade), "projeto" (CkZeroADireitaNoProjetoAtividade), "periodo"
// (CkAutorizacaoDaLiquidacaoPorPeriodo).
inline void aplicarOpcoes(ContextoGeracao &c, const QString &opcoes)
{
    const QString S = QStringLiteral("S");
    if (opcoes.contains(QStringLiteral("global")))
        alterarOpcoes(c, [&](OpcoesCarga &o) { o.CkTratarEmpenhoGlobal = S; });
    if (opcoes.contains(QStringLiteral("unidade")))
        alterarOpcoes(c, [&](OpcoesCarga &o) { o.CkZeroADireitaNaUnidade = S; });
    if (opcoes.contains(QStringLiteral("projeto")))
        alterarOpcoes(c, [&](OpcoesCarga &o) { o.CkZeroADireitaNoProjetoAtividade = S; });
    if (opcoes.contains(QStringLiteral("periodo")))
        alterarOpcoes(c, [&](OpcoesCarga &o) { o.CkAutorizacaoDaLiquidacaoPorPeriodo = S; });
}

// Os layouts e geradores do grupo declarados no executor, pelo tempo de vida do objeto, e as tabelas de
// subelementos e de cargos do Tribunal na pasta de referência.
class Geradores
{
  public:
    explicit Geradores(ExecutorGerador &e)
    {
        registrarGeradoresDespesaDivida(e.dados(), m_registro);
        for (const char *tabela : {"SUBELEMENTO_DESPESA.xml", "CARGO_FUNCAO_PESSOAL.xml"})
            QFile::copy(aplicFonte("/db/referencia/") + QLatin1String(tabela),
                        e.pastaReferencia() + QLatin1String(tabela));
    }

  private:
    RegistroGeradores m_registro;
};

// The columns of a file's cases: the rows written, the records and the log.
inline void colunasDespesa()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
}

// Esvazia as tabelas da despesa da cópia e grava as linhas.
inline bool preparar(ExecutorGerador &e, const Linhas &linhas)
{
    return linhasTeste::gravar(e,
                               {"DESDIS", "DESPES", "VIEWLIQ", "VIEWVAPAG", "NOTA", "DESSUB", "SUBORD",
                                "TABAUTORIZADOR", "ORDENPER", "CADOBRA", "CONTRATOS", "CONTRATOSADITAMENTO",
                                "CADCONV", "CADCONVADITAMENTO", "CADLIC", "CADLICITACAO", "DESPESAD",
                                "DESPESADDOC", "DESCSUB", "TCMCE_DIARIA"},
                               linhas);
}

} // namespace fixturaDespesa

namespace fixturaDespesa
{

// A supplier (900) with neither CPF nor CNPJ.
inline const Linha SEM_DOCUMENTO =
    sql(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (900, 'SEM DOCUMENTO', NULL)"));

// Os casos dos arquivos da dívida: as linhas gravadas, a carga ("mensal": janeiro de 2017 da entidade 1;
// "inicial": a carga inicial; "todas": janeiro sem entidade escolhida), os registros e o log.
inline void colunasDivida()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QString>("carga");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
}

// Roda um caso de colunasDivida: prepara a cópia com as linhas, escolhe a carga, roda o gerador e compara
// os registros, o log e a gravação (gravado quando há registro e nenhum erro). É todo o corpo do teste.
inline void rodarCasoDivida(const QString &arquivo, const std::function<void(ContextoGeracao &)> &gerador,
                            const std::function<bool(ExecutorGerador &, const Linhas &)> &prepararCopia)
{
    QFETCH(Linhas, linhas);
    QFETCH(QString, carga);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    Geradores geradores(e);
    QVERIFY2(prepararCopia(e, linhas), qPrintable(e.erro()));
    if (carga == QLatin1String("inicial")) {
        definirCarga(e.contexto(), {.tipo = CargaInicial});
    } else if (carga == QLatin1String("todas")) {
        definirEntidade(e.contexto(), 0);
    }

    const ResultadoGerador r = e.rodar(arquivo, gerador);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    const bool erro = !log.filter(QRegularExpression(QStringLiteral("^ERRO"))).isEmpty();
    QCOMPARE(r.gravado, !registros.isEmpty() && !erro);
}

} // namespace fixturaDespesa
