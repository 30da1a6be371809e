/*
 * Writes the accounting journal file of a load, one record for each row of a query on CONDIA_TCE.
 * The generator repairs the journal first, then reads the query and writes the file in parts, so
 * neither is held whole in memory. For each row it copies the columns into a LinhaDiario, lets
 * ContaCorrenteDiario::montar build the current-account text, logs what that text asks for and
 * fills the record. While building the text, montar calls back into ConsultasBanco for details the
 * row does not carry. The numbering of lines within an entry rests on the order of the query, and
 * the layout must be registered before the generator runs.
 */
#include "LancamentoContabilDiario.h"

#include "CodigosAplic.h"
#include "CodigosContabilReceita.h"
#include "ContaCorrenteDiario.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "ReceitasAplic.h"
#include "RegistroGeradores.h"
#include "ReparosDiario.h"

#include <QHash>

using CodigosContabilReceita::consultar;
using CodigosContabilReceita::EscopoDiario;
using CodigosContabilReceita::juntar;

namespace
{

// One key ties three places together: the fields defined in registrarGeradoresDiario, the
// generator bound in the registry and the table recreated at the start of the run. They must go on
// using the same name.
const QString LAYOUT_LANCAMENTO_DIARIO = QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_TCE");

// The law and the decree of a budget alteration (DESALD A with its decree in CADDECRETO B), first columns
// of both alteration look-ups.
const QString LEI_DECRETO =
    QStringLiteral("SELECT FIRST 1 COALESCE(EXTRACT(YEAR FROM B.DTLEI), '0000') AS ANOLEI, "
                   "COALESCE(B.LEI, '00000') AS LEI, "
                   "COALESCE(EXTRACT(YEAR FROM B.DTLAN), '0000') AS ANODECRETO, "
                   "COALESCE(B.DECRETO, '00000') AS DECRETO, ");
// The budget alteration (A) of a journal line with its decree (B).
const QString ALTERACAO_COM_DECRETO = QStringLiteral("FROM DESALD A "
                                                     "INNER JOIN CADDECRETO B ON B.DECRETO = A.DECRETO ");

// Tells whether a key can be bound as a 64-bit number. The limit of 18 characters, counted after
// trimming, keeps toLongLong from overflowing, since the largest qlonglong has 19 digits. " 123 "
// passes; an empty text, "-5" and "12.0" do not. Callers trim again before converting.
bool soDigitos(const QString &s)
{
    const QString t = s.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return false;
    for (QChar ch : t)
        if (!ch.isDigit())
            return false;
    return true;
}

// The look-ups of the current-account text in the accounting database, every value bound. A key that is
// not a number where the column is one finds nothing instead of failing the run.
class ConsultasBanco : public ConsultasContaCorrente
{
  public:
    // Keeps references only, so the engine and the context must outlive this object.
    ConsultasBanco(MotorGeracao &m, ContextoGeracao &c) : m_motor(m), m_ctx(c) {}

    QString classificacaoAnterior(const QString &empenho, const QString &anoResto) override
    {
        // The commitment number is bound as a number and so is checked first; the year is bound as
        // the text it came in. A rejected number gives the same empty answer as a commitment that
        // is not found.
        if (!soDigitos(empenho))
            return {};
        const TabelaMemoria t = consultar(
            m_motor.banco(), {QStringLiteral("SELECT FIRST 1 DESPES.CATEC_ANT2 "
                                             "FROM DESPES "
                                             "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                                             "WHERE DESDIS.EMPRESA = ? "
                                             "AND DESPES.NEMPG = ? "
                                             "AND DESPES.ANO_RESTO = ? "
                                             "AND DESPES.TPEM = 'EX' "
                                             "AND DESPES.CATEC_ANT2 IS NOT NULL "),
                              {m_ctx.parametros().entidade(), empenho.trimmed().toLongLong(), anoResto}});
        return t.quantidade() > 0 ? t.texto(0, 0) : QString();
    }

    QString desdobramento(const QString &pkemp) override
    {
        // An empty PKEMP, as on a line without a commitment, ends here and costs no query.
        if (!soDigitos(pkemp))
            return {};
        const TabelaMemoria t = consultar(m_motor.banco(), {QStringLiteral("SELECT FIRST 1 DESDOBRO "
                                                                           "FROM DESPES "
                                                                           "WHERE PKEMP = ?"),
                                                            {pkemp.trimmed().toLongLong()}});
        return t.quantidade() > 0 ? t.texto(0, 0) : QString();
    }

    std::optional<QString> tipoAlteracao(const QString &desald) override
    {
        if (!soDigitos(desald))
            return std::nullopt;
        // The inner join in ALTERACAO_COM_DECRETO means that an alteration whose decree is not in
        // CADDECRETO counts as not found, just like an unknown NLANC.
        const TabelaMemoria t = consultar(
            m_motor.banco(),
            {LEI_DECRETO +
                 QStringLiteral("COALESCE(SUBSTRING(A.TIPO_MS FROM 1 FOR 1), '0') AS TIPOALTERACAO ") +
                 ALTERACAO_COM_DECRETO + QStringLiteral("WHERE A.NLANC = ?"),
             {desald.trimmed().toLongLong()}});
        if (t.quantidade() == 0)
            return std::nullopt;
        // Read by name because LEI_DECRETO puts four columns in front: position 0 would be ANOLEI.
        return t.texto(0, QStringLiteral("TIPOALTERACAO"));
    }

    std::optional<AlteracaoDiario> alteracao(const QString &desald) override
    {
        if (!soDigitos(desald))
            return std::nullopt;
        // Joins DESDIS as well, to get DOTAC and CREDITO. An alteration whose FICHA has no
        // appropriation therefore gives nothing here, although tipoAlteracao can still find it.
        const TabelaMemoria t = consultar(
            m_motor.banco(),
            {LEI_DECRETO +
                 QStringLiteral(
                     "COALESCE(A.IE, '0') AS IE, A.VALOR AS VALOR, C.DOTAC AS DOTAC, "
                     "C.CREDITO AS CREDITO, B.TIPOMOV, "
                     "CAST(SUBSTRING(A.TIPO_RECURSO FROM 1 FOR 1) AS VARCHAR(1)) AS ALTLOA_TIPORECURSOS ") +
                 ALTERACAO_COM_DECRETO +
                 QStringLiteral("INNER JOIN DESDIS C ON C.FICHA = A.FICHA "
                                "WHERE A.NLANC = ?"),
             {desald.trimmed().toLongLong()}});
        if (t.quantidade() == 0)
            return std::nullopt;
        auto texto = [&t](const char *campo) { return t.texto(0, QLatin1String(campo)); };
        // An amount that Decimal::lerTexto gives no value for becomes a default Decimal, so one
        // unreadable amount does not discard the whole alteration.
        auto valor = [&t](const char *campo) {
            return Decimal::lerTexto(t.texto(0, QLatin1String(campo))).value_or(Decimal());
        };
        // The values are matched to the members of AlteracaoDiario by position. Most are texts, so
        // swapping two of them here, or reordering the struct, would still compile and put values
        // in the wrong places.
        return AlteracaoDiario{texto("ANOLEI"),     texto("LEI"),
                               texto("ANODECRETO"), texto("DECRETO"),
                               texto("IE"),         valor("VALOR"),
                               valor("DOTAC"),      texto("CREDITO"),
                               texto("TIPOMOV"),    texto("ALTLOA_TIPORECURSOS")};
    }

    std::optional<QString> geoObra(const QString &numero, const QString &ano) override
    {
        // Number and year are bound as texts, so there is no digit check here as in the look-ups
        // by numeric key.
        const TabelaMemoria t = consultar(m_motor.banco(), {QStringLiteral("SELECT FIRST 1 COD_GEOOBRA "
                                                                           "FROM CADOBRA "
                                                                           "WHERE NUMERO = ? "
                                                                           "AND ANO = ?"),
                                                            {numero, ano}});
        if (t.quantidade() == 0)
            return std::nullopt;
        // Trimming turns a code of blanks into an empty text. The result still holds a value,
        // which lets the caller tell a works without a code from one that is not registered.
        return t.texto(0, 0).trimmed();
    }

    std::optional<QString> competencia(const QString &sequencia) override
    {
        if (!soDigitos(sequencia))
            return std::nullopt;
        // Goes from the journal line to its commitment by PKEMP and from there to the
        // appropriation by FICHA, whose DT_INSERIR gives the date. Both joins are inner, so a line
        // without a commitment finds nothing.
        const TabelaMemoria t = consultar(
            m_motor.banco(), {QStringLiteral("SELECT FIRST 1 EXTRACT(MONTH FROM DESDIS.DT_INSERIR) AS MES, "
                                             "EXTRACT(YEAR FROM DESDIS.DT_INSERIR) AS ANO "
                                             "FROM CONDIA_TCE "
                                             "INNER JOIN DESPES ON DESPES.PKEMP = CONDIA_TCE.PKEMP "
                                             "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                                             "WHERE CONDIA_TCE.SEQUENCIA = ?"),
                              {sequencia.trimmed().toLongLong()}});
        if (t.quantidade() == 0)
            return std::nullopt;
        // An appropriation inserted in March 2017 gives "03/2017".
        return STRZERO(t.texto(0, 0), 2) + QLatin1Char('/') + STRZERO(t.texto(0, 1), 4);
    }

    std::optional<QString> entidadePorIdentificacao(const QString &identificacao) override
    {
        // The table is loaded on the first call, so a file that never needs this look-up does not
        // read it.
        if (!m_entidades) {
            // The entities are few: read once per file, in the order the database returns them.
            m_entidades = consultar(m_motor.banco(), {QStringLiteral("SELECT CGC, COD_TCE "
                                                                     "FROM TABEMPRESA "),
                                                      {}});
        }
        // Only the stored CGC is reduced to digits; the identification must arrive that way. A
        // stored "11.222.333/0001-44" matches "11222333000144" but not its own punctuated form.
        // When two entities share a CGC, the first one read wins.
        for (int i = 0; i < m_entidades->quantidade(); ++i)
            if (OnlyDigit(m_entidades->texto(i, 0)) == identificacao)
                return m_entidades->texto(i, 1);
        return std::nullopt;
    }

    QString receitaTribunal(const QString &codigo) override { return ProcuraReceitaManual(m_ctx, codigo); }

  private:
    MotorGeracao &m_motor;
    ContextoGeracao &m_ctx;
    // Empty until the first look-up by identification. The generator creates one ConsultasBanco
    // per run, so the copy is dropped with it and the next run reads the entities afresh.
    std::optional<TabelaMemoria> m_entidades;
};

// The appropriation code of the line, written in the query with the unit and the project or activity
// under the entity's options.
QString dotacaoSQL(const ContextoGeracao &c)
{
    // The options decide on which side the padding zero goes. With unit "05" the unit part is
    // "050" under "S" and "005" otherwise; with project "2015" it is "20015" under "S" and "02015"
    // otherwise. FONINDUSO is coalesced because in SQL a null operand makes the whole
    // concatenation null, and a null in one of the other columns still does so. The code ends with
    // a dot.
    return QStringLiteral("SUBSTRING(A.codlo FROM 3 FOR 2)||'.'||") +
           (c.opcoes().CkZeroADireitaNaUnidade == QLatin1String("S")
                ? QStringLiteral("SUBSTRING(A.codlo FROM 5 FOR 2)||'0.'||")
                : QStringLiteral("'0'||SUBSTRING(A.codlo FROM 5 FOR 2)||'.'||")) +
           QStringLiteral("A.CDFUNCAO||'.'||A.CDSUBFUNCAO||'.'||A.CDPROGRAMA||'.'||") +
           (c.opcoes().CkZeroADireitaNoProjetoAtividade == QLatin1String("S")
                ? QStringLiteral("SUBSTRING(A.CDPROJATIV FROM 1 FOR 1)||'0'||"
                                 "SUBSTRING(A.CDPROJATIV FROM 2 FOR 3)||'.'||")
                : QStringLiteral("'0'||A.CDPROJATIV||'.'||")) +
           QStringLiteral(
               "A.CDCATEC||'.'||Coalesce(A.FONINDUSO, '')||'.'||A.FONGRUPO||'.'||A.FONCODIGO||'.'");
}

// Builds the journal query from fragments that carry their own parameters. The condition in onde
// must not be empty: it follows a fixed WHERE, and the event filter after it starts with AND.
FragmentoSQL consultaDiario(const ContextoGeracao &c, const EscopoDiario &escopo, const FragmentoSQL &onde,
                            bool excluiEvento91403)
{
    // The court code of the entity: the pension fund's (type 8) for its contribution accounts.
    const QString fundoPrevidencia =
        QStringLiteral("(SELECT FIRST 1 COALESCE(P.COD_TCE, A.UG) FROM TABEMPRESA P WHERE P.TIPO = '8')");
    // escopo.tipoMovimento is spliced in among the columns, so it must end with a comma, and it
    // has to supply TMC_CODIGO, which the generator looks up and the rest of the text does not
    // select. The inner join leaves out lines whose account is not in CONPLA_TCE. The left join
    // keeps lines whose UG matches no entity; outside the three contribution account prefixes,
    // their COD_TCE falls back to the UG.
    const QString texto =
        QStringLiteral(
            "SELECT A.SEQUENCIA, A.UG AS EMPRESA, A.SEQ_SAGRES, A.SEQUENCIA, A.DATAE AS MCC_DATA, ") +
        escopo.tipoMovimento +
        QStringLiteral("COALESCE(CAST(A.DEBIT AS NUMERIC(18,2)),0) AS MCC_VALORDEBITO, "
                       "COALESCE(CAST(A.CREDI AS NUMERIC(18,2)),0) AS MCC_VALORCREDITO, "
                       "A.DISCRI AS LCDTCE_HISTORICO, A.BALCO AS ECTCE_CODIGO, B.TAG, B.ESPECIFIC, "
                       "A.UG AS ENT_CODIGO, ") +
        dotacaoSQL(c) +
        QStringLiteral(
            " AS DOT_CODIGORESUMIDO, COALESCE(A.FONRO, '0') AS DESTREC_CODIGO, "
            "A.GRUPO_DES AS NDESP_CODIGO, "
            "SUBSTRING(A.CDCATEC FROM 1 FOR 1) AS CTEC_CODIGO, "
            "SUBSTRING(A.CDCATEC FROM 3 FOR 1) AS NDESP_CODIGO2, "
            "SUBSTRING(A.CDCATEC FROM 5 FOR 2) AS MDAP_CODIGO, "
            "SUBSTRING(A.CDCATEC FROM 8 FOR 2) AS ELDE_CODIGO, "
            "A.CODRE AS ESPRC_CODIGO, A.CDFUNCAO AS FN_CODIGO, A.CDSUBFUNCAO AS SFN_CODIGO, "
            "A.CDPROGRAMA AS PRG_CODIGO, A.CDPROJATIV AS PRAT_NUMERO, "
            "A.EXERC_COMPET AS PPA_EXERCICIO, A.EXERC_COMPET AS EXERC_COMPET, "
            "COALESCE(A.FONINDUSO, '') AS DRIDS_CODIGO, A.FONGRUPO AS DRGRP_CODIGO, "
            "A.FONCODIGO AS DRESP_CODIGO, "
            "A.FORN_TIPO AS FORN_TIPO, A.FORN_IDENT AS CG_IDENTIFICACAO, "
            "A.BANCO AS BCO_CODIGO, A.AGENCIA AS AGN_CODIGO, A.CONTA_XML AS CCBCO_NUMERO, "
            "A.CONTA_TIPO AS CCBCO_TIPO, "
            "COALESCE(A.NDOC, '0') AS NDOC, A.ANO_DOC AS ANO_DOC, "
            "SUBSTRING(A.CODLO FROM 3 FOR 2) AS ORG_CODIGO, "
            "SUBSTRING(A.CODLO FROM 5 FOR 2) AS UNOR_CODIGO, "
            "A.GRUPO_PAT||A.CHAPA_PAT AS IMOV_MATRICULA, A.GRUPO_PAT||A.CHAPA_PAT AS MOV_NUMRP, "
            "COALESCE(A.ANO_CONTRATO,'0000') AS ANO_CONTRATO, "
            "SUBSTRING(A.CONTRATO FROM 1 FOR 4) AS CONT_NUMERO, "
            "A.CONTRATO_ADIT||'/'||A.CONTRATO_ADIT_ANO AS CONT_NUMADITIVO, "
            "COALESCE(A.CONTRATO_ADIT_ANO,'0000') AS ANO_CONTRATO_ADIT, A.CONTRATO_TIPO AS CONT_TIPO, "
            "A.NUMCONV AS CONV_NUMERO, A.ANO_CONV AS ANO_CONV, A.CONVENIO_ADIT AS CONV_NUMADITIVO, "
            "A.CONVENIO_ADIT_ANO AS CONVENIO_ADIT_ANO, "
            "A.DOC_FIN AS PGTODOC_NUMDOCUMENTO, A.DOC_FIN_TIPO AS PGTODOC_TIPODOCUMENTO, "
            "A.ORDPGSEQ AS PGTO_NUMERO, A.OBRA_NUMERO AS EMPOP_CODIGO, A.OBRA_ANO AS EMPOP_ANO, "
            "CASE WHEN A.BALCO LIKE '2114201%' THEN ") +
        fundoPrevidencia + QStringLiteral(" WHEN A.BALCO LIKE '2214201%' THEN ") + fundoPrevidencia +
        QStringLiteral(" WHEN A.BALCO LIKE '3121201%' THEN ") + fundoPrevidencia +
        QStringLiteral(" ELSE COALESCE(C.COD_TCE, A.UG) END AS COD_TCE, "
                       "A.ORGAORECEBEDOR, A.ORGAOCONCESSOR, A.BALCO, A.DESALD, A.CODDIVIDA_FUNDADA, A.PKEMP, "
                       "A.FORN_IDENT "
                       "FROM CONDIA_TCE A "
                       "INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO "
                       "LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG "
                       "WHERE ");
    // Events that are null need their own test, because in SQL a comparison with null is not true
    // and "<>" alone would drop those lines. The ordering is part of the contract: the generator
    // restarts its numbering when SEQ_SAGRES changes, so the lines of an entry must come together.
    return juntar(
        {{texto, {}},
         onde,
         {excluiEvento91403 ? QStringLiteral(" AND ((A.EVENTO IS NULL) OR (A.EVENTO <> '9.14-03')) ")
                            : QString(),
          {}},
         {QStringLiteral(" ORDER BY A.SEQ_SAGRES, A.SEQUENCIA ASC"), {}}});
}

} // namespace

// Keeps the file loop's steps by hand: the query is read and the file written in parts, after the repairs.
void LANCAMENTO_CONTABIL_DIARIO_TCE(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const PoliticaGeracao &politica = m.politica();
    // The file's name and its cleared key are set before CRIAR_ARQ. When that returns false the
    // run ends here, with no repair made and no query opened.
    c.motor().arquivoAtual().ArqXML = QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_TCE.XML");
    c.motor().arquivoAtual().VarChavePrimaria.clear();
    if (!m.CRIAR_ARQ())
        return;

    // One scope serves both the repairs and the query, so both work on the same period and the
    // same conditions.
    const EscopoDiario escopo = CodigosContabilReceita::escopoDiario(c, politica.diarioSegueOpcoesDeData);
    const qlonglong entidade = c.parametros().entidade();
    // The option that dates every line on the month's last day also merges the repairs into one number.
    const bool reparosPorData = !(politica.diarioSegueOpcoesDeData && c.opcoes().CheckData31);
    // Has to come before the query is opened, so that the rows read below, with their entry
    // numbers, are as the repairs leave them.
    ReparosDiario(m.banco(), escopo, c.tipoCarga(), entidade, reparosPorData).executar();

    TabelaMemoria &t = m.dados().recriar(LAYOUT_LANCAMENTO_DIARIO);
    // Neither the query's rows nor the file's are ever all in memory: a month of a large municipality
    // runs to a million lines.
    m.gravarEmPartes(t);
    m.ArqAplic(QStringLiteral("ESPECIFICACAO_RECEITA"), m.dados().CdsVer);

    // The entity filter is on C, the left-joined side, so for a single entity it also removes
    // lines whose UG matches no entity. With entity 0 no such filter is added and those lines
    // stay.
    FragmentoSQL onde = escopo.condicao;
    // Entity 0 reads every entity's lines.
    if (entidade > 0)
        onde = juntar({onde, {QStringLiteral(" AND (C.EMPRESA = ?) "), {entidade}}});
    const FragmentoSQL consulta = consultaDiario(c, escopo, onde, politica.diarioExcluiEvento91403);
    m.SQLPorPartes(consulta.texto, consulta.parametros);

    // The reader and the column positions are taken after the query has been opened, since they
    // depend on its columns. They are found once, outside the loop, because a name search per row
    // would be repeated for a very large number of rows.
    TabelaMemoria &g = m.CdsGeral();
    const LeitorLinhaDiario leitor(g);
    const int colSeqSagres = g.campoObrigatorio(QStringLiteral("SEQ_SAGRES"));
    const int colData = g.campoObrigatorio(QStringLiteral("MCC_DATA"));
    const int colTipo = g.campoObrigatorio(QStringLiteral("TMC_CODIGO"));
    const int colHistorico = g.campoObrigatorio(QStringLiteral("LCDTCE_HISTORICO"));
    const int colCredito = g.campoObrigatorio(QStringLiteral("MCC_VALORCREDITO"));
    const int colDebito = g.campoObrigatorio(QStringLiteral("MCC_VALORDEBITO"));
    const int colConta = g.campoObrigatorio(QStringLiteral("ECTCE_CODIGO"));
    const int colPPA = g.campoObrigatorio(QStringLiteral("PPA_EXERCICIO"));
    // The f positions belong to the file's table and the col positions above to the query's. Both
    // are plain integers, so the compiler will not notice one used with the wrong table.
    const int fConta = t.campoObrigatorio(QStringLiteral("ECTCE_Codigo"));
    const int fNumero = t.campoObrigatorio(QStringLiteral("LCDTCE_NUMLANCAMENTO"));
    const int fSequencial = t.campoObrigatorio(QStringLiteral("LCDTCE_NumSequencial"));
    const int fData = t.campoObrigatorio(QStringLiteral("MCC_Data"));
    const int fTipo = t.campoObrigatorio(QStringLiteral("TMC_Codigo"));
    const int fContaCorrente = t.campoObrigatorio(QStringLiteral("LCDTCE_ContaCorrente"));
    const int fHistorico = t.campoObrigatorio(QStringLiteral("LCDTCE_Historico"));
    const int fCredito = t.campoObrigatorio(QStringLiteral("LCDTCE_ValorCredito"));
    const int fDebito = t.campoObrigatorio(QStringLiteral("LCDTCE_ValorDebito"));
    const QString S = QStringLiteral("S");
    const QString V = QStringLiteral("V");

    // Lives outside the loop so that the entities it reads are shared by the rows of the file.
    ConsultasBanco consultas(m, c);
    LinhaDiario l;
    QString numeroAnterior;
    int sequencial = 0;
    int registros = 0;
    while (!g.fim()) {
        const int linha = g.atual();
        leitor.ler(linha, l);
        // PPA_EXERCICIO and EXERC_COMPET come from the same column, but only the first takes the
        // load's year when it is null. The second is left as read, which lets montar apply its own
        // fallback year for tag 36.
        if (g.nulo(linha, colPPA))
            l.PPA_EXERCICIO = c.parametros().ano();

        // The lines of an entry are numbered from 1 in the order of SEQUENCIA.
        const QString numero = g.texto(linha, colSeqSagres);
        // Rows with SEQ_SAGRES 7, 7 and 8 get the numbers 1, 2 and 1. The previous number is kept
        // outside the loop, so an entry whose lines fall in two parts of the reading goes on
        // counting.
        if (numero != numeroAnterior) {
            numeroAnterior = numero;
            sequencial = 0;
        }
        ++sequencial;

        // A date set by the scope replaces the date of each line. Otherwise the line's own date is
        // used with slashes for dots, so "31.01.2017" becomes "31/01/2017".
        const QString data = escopo.dataLancamento.isEmpty()
                                 ? g.texto(linha, colData).replace(QLatin1Char('.'), QLatin1Char('/'))
                                 : escopo.dataLancamento;

        // montar does not log; it returns the entries with the text, and they are logged here
        // because the engine and the current row are at hand. An entry does not stop the line,
        // which is written even when its text is empty.
        const ContaCorrente contaCorrente =
            ContaCorrenteDiario::montar(l, c, consultas, politica.diarioEntidadeDoFornecedor);
        for (const OcorrenciaContaCorrente &o : contaCorrente.ocorrencias) {
            // Whether an entry is a warning is a flag of the current file and not an argument of
            // Log, so it is set again before each entry.
            c.motor().arquivoAtual().Advertencia = o.advertencia;
            m.Log(o.descricao, o.resolver, o.registroZero ? 0 : m.registroAtual(),
                  m.codigo(o.numero, o.assunto));
        }

        const QString historico = g.texto(linha, colHistorico);
        // An empty description is only reported; the record is still written.
        if (Empty(historico))
            m.Log(QStringLiteral("Descrição do Lançamento \"") + l.SEQUENCIA +
                      QStringLiteral("\" não pode ser vazio"),
                  QStringLiteral(
                      "Módulo Diario > Lançamento de Rotina > Manutenção > Procure o lançamento e insira "
                      "uma descrição."),
                  m.registroAtual(), m.codigo(2, QStringLiteral("Lançamento")));

        const int r = t.acrescentar();
        // The widths given to Ret for the text fields (11, 1 and 255) repeat those of the layout
        // in registrarGeradoresDiario and should change together with them. The line number and
        // the date are stored without passing through Ret.
        t.definir(r, fConta, m.Ret(S, g.texto(linha, colConta), 11));
        t.definir(r, fNumero, m.Ret(QStringLiteral("I"), numero, 0));
        t.definir(r, fSequencial, sequencial);
        t.definir(r, fData, data);
        t.definir(r, fTipo, m.Ret(S, g.texto(linha, colTipo), 1));
        t.definir(r, fContaCorrente, m.Ret(S, contaCorrente.texto, 255));
        t.definir(r, fHistorico, m.Ret(S, historico, 255));
        t.definir(r, fCredito, m.Ret(V, g.texto(linha, colCredito), 2));
        t.definir(r, fDebito, m.Ret(V, g.texto(linha, colDebito), 2));
        ++registros;
        // Called once the record is complete, as the part it belongs to may be written out here.
        m.descarregarParte(t);
        // Moves the query to its next row. The loop ends only through g.fim(), so a path that
        // skipped this call would process the same row again.
        m.Incrementar();
    }
    // The count is kept by hand because t holds only part of the file's records by this point.
    m.Fecha_arq(registros, t);
}

// Must run before the generator does, since the generator recreates its table from the fields
// defined here and looks them up by these names.
void registrarGeradoresDiario(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The two amounts are text fields: the generator stores them already formatted with two
    // decimals.
    dados.definirCampos(
        LAYOUT_LANCAMENTO_DIARIO,
        {campoTexto(QStringLiteral("ECTCE_Codigo"), 11), campoInteiro(QStringLiteral("LCDTCE_NUMLANCAMENTO")),
         campoInteiro(QStringLiteral("LCDTCE_NumSequencial")), campoTexto(QStringLiteral("MCC_Data"), 10),
         campoTexto(QStringLiteral("TMC_Codigo"), 1), campoTexto(QStringLiteral("LCDTCE_ContaCorrente"), 255),
         campoTexto(QStringLiteral("LCDTCE_Historico"), 255),
         campoTexto(QStringLiteral("LCDTCE_ValorCredito"), 17),
         campoTexto(QStringLiteral("LCDTCE_ValorDebito"), 17)});
    registro.registrarGerador(LAYOUT_LANCAMENTO_DIARIO, LANCAMENTO_CONTABIL_DIARIO_TCE);
}
