#pragma once

#include "Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ContextoGeracao;
class TabelaMemoria;

// The current account (conta corrente) of a line of the accounting journal: the detail under which the
// court keeps the balance of the line's account (a bank account, a resource destination, a supplier, an
// appropriation, a commitment, a contract...). The account's tag (CONPLA_TCE.TAG) chooses which
// components the text has, joined by "|"; the rules of the tags are a table (regrasTags).

// The columns of the journal query a current-account text is made of, by the query's names.
struct LinhaDiario {
    QString SEQUENCIA, BALCO, TAG;
    QString DOT_CODIGORESUMIDO, DESTREC_CODIGO, NDESP_CODIGO, CTEC_CODIGO, NDESP_CODIGO2, MDAP_CODIGO,
        ELDE_CODIGO;
    QString ESPRC_CODIGO, FN_CODIGO, SFN_CODIGO, PRG_CODIGO, PRAT_NUMERO, PPA_EXERCICIO, EXERC_COMPET;
    QString DRIDS_CODIGO, DRGRP_CODIGO, DRESP_CODIGO;
    QString FORN_TIPO, CG_IDENTIFICACAO, FORN_IDENT;
    QString BCO_CODIGO, AGN_CODIGO, CCBCO_NUMERO, CCBCO_TIPO;
    QString NDOC, ANO_DOC, ORG_CODIGO, UNOR_CODIGO, IMOV_MATRICULA, MOV_NUMRP;
    QString ANO_CONTRATO, CONT_NUMERO, CONT_NUMADITIVO, CONT_TIPO;
    QString CONV_NUMERO, ANO_CONV, CONV_NUMADITIVO, CONVENIO_ADIT_ANO;
    QString PGTODOC_NUMDOCUMENTO, PGTODOC_TIPODOCUMENTO, PGTO_NUMERO, EMPOP_CODIGO, EMPOP_ANO;
    QString COD_TCE, ORGAORECEBEDOR, ORGAOCONCESSOR, DESALD, CODDIVIDA_FUNDADA, PKEMP;

    // The names of the columns, in the order of the members.
    static const QStringList &colunas();
    // The member of a column, by its place in colunas().
    QString &operator[](int coluna);
};

// Reads LinhaDiario from the current row of a query, with the columns found once.
class LeitorLinhaDiario
{
  public:
    explicit LeitorLinhaDiario(const TabelaMemoria &consulta);
    void ler(int linha, LinhaDiario &destino) const;

  private:
    enum class Leitura { Texto, Inteiro, Outra };
    const TabelaMemoria &m_consulta;
    QList<int> m_indices;
    QList<Leitura> m_tipos;
};

// A budget alteration (DESALD with its decree in CADDECRETO) as tags 30 and 40 read it.
struct AlteracaoDiario {
    QString ANOLEI, LEI, ANODECRETO, DECRETO, IE;
    Decimal VALOR;
    Decimal DOTAC;
    QString CREDITO, TIPOMOV, ALTLOA_TIPORECURSOS;
};

// The look-ups of some tags in the suite's budget, expenditure, works and entity tables. The generator
// answers them from the database, every value bound; the tests answer them from a table.
class ConsultasContaCorrente
{
  public:
    virtual ~ConsultasContaCorrente() = default;
    // CATEC_ANT2 of the entity's payable commitment (TPEM "EX") of the number and year; empty when none.
    virtual QString classificacaoAnterior(const QString &empenho, const QString &anoResto) = 0;
    // DESDOBRO of the commitment PKEMP; empty when none.
    virtual QString desdobramento(const QString &pkemp) = 0;
    // The first character of the alteration's TIPO_MS ("0" when empty); nothing when there is no row.
    virtual std::optional<QString> tipoAlteracao(const QString &desald) = 0;
    // The alteration with its decree and appropriation; nothing when there is no row.
    virtual std::optional<AlteracaoDiario> alteracao(const QString &desald) = 0;
    // COD_GEOOBRA of the works (empty when blank); nothing when the works is not registered.
    virtual std::optional<QString> geoObra(const QString &numero, const QString &ano) = 0;
    // The month and year the line's appropriation was created, "MM/YYYY"; nothing when not found.
    virtual std::optional<QString> competencia(const QString &sequencia) = 0;
    // COD_TCE of the first entity whose CGC, digits only, is the identification; nothing when none.
    virtual std::optional<QString> entidadePorIdentificacao(const QString &identificacao) = 0;
    // The court's code of a revenue code (ProcuraReceitaManual, which logs a code the court lacks).
    virtual QString receitaTribunal(const QString &codigo) = 0;
};

// A log entry the text asks for. Numbers are the entry codes of the journal file.
struct OcorrenciaContaCorrente {
    bool advertencia = false;
    int numero = 0;
    QString assunto;
    QString descricao;
    QString resolver;
    bool registroZero = true; // logged for row 0, not for the row of the query
};

struct ContaCorrente {
    QString texto;
    QList<OcorrenciaContaCorrente> ocorrencias;
};

namespace ContaCorrenteDiario
{

// What a component of the text is.
enum class Componente {
    ContaBancaria,        // bank, agency, account, account type
    DestinacaoRecurso,    // resource use, group, specification, destination
    CnpjCpf,              // the supplier's punctuated identification
    Ano,                  // the exercise
    Mes,                  // the load's month
    Bimestre,             // the load's bimester
    EntidadeTag6,         // the entity code of tag 6 (by the account's first two digits)
    RecebedorOuEntidade,  // ORGAORECEBEDOR, or COD_TCE when empty
    NaturezaDespesa,      // NDESP_CODIGO
    MascaraReceita,       // the revenue code written x.x.x.x.xx.xx.xx
    Dotacao,              // the appropriation with its subelement and destination
    TipoAlteracao,        // the alteration type of tag 10
    Orgao,                // ORG_CODIGO
    Unidade,              // the budget unit under CkZeroADireitaNaUnidade
    Empenho,              // the commitment number "nnnnnn/yyyy"
    ReceitaTribunal,      // the court's revenue code (an empty revenue code empties the text)
    Imovel,               // IMOV_MATRICULA
    Contrato,             // contract, amendment and type
    Convenio,             // agreement and amendment
    DocumentoPagamento,   // payment document, its type, payment number
    BemMovel,             // movable-asset number (a group it does not know empties the text)
    Funcao,               // FN_CODIGO
    Subfuncao,            // SFN_CODIGO
    Programa,             // PRG_CODIGO
    ExercicioPPA,         // PPA_EXERCICIO
    ProjetoAtividade,     // project or activity under CkZeroADireitaNoProjetoAtividade
    Obra,                 // geo code and year of the works
    Competencia,          // month/year of the appropriation, left out when not found
    CategoriaElemento,    // category, group, modality, element
    DividaFundada,        // CODDIVIDA_FUNDADA
    LeiDecretoTipos,      // law, decree, alteration type and resource type of tags 30 and 40
    ExercicioCompetencia, // EXERC_COMPET, or the fallback year
    EntidadeTribunal,     // COD_TCE
};

struct RegraTag {
    int tag;
    QList<Componente> componentes;
};

// The tags the court defines (1 to 40 but 28, 34 and 35) and their components, in order.
const QList<RegraTag> &regrasTags();
// The rule of a tag; nullptr for a tag the table does not know.
const RegraTag *regra(int tag);

// Tag 36 takes this year when the line has no competence year.
inline constexpr const char *EXERCICIO_COMPETENCIA_PADRAO = "2016";

// Tags whose accounts need a supplier of a known type (written as two digits).
bool exigeTipoFornecedor(int tag);

// The current-account text of a line and the log entries it asks for. An empty TAG gives an empty text;
// a TAG that is not a whole number gives the error of an invalid tag and an empty text; a tag without
// rule gives the warning "Verificar formatação da ContaCorrente para a tag: <n>" and an empty text.
// entidadeDoFornecedor: tag 6 looks up the supplier's entity by its identification.
ContaCorrente montar(const LinhaDiario &linha, const ContextoGeracao &c, ConsultasContaCorrente &consultas,
                     bool entidadeDoFornecedor = true);

// The components on their own, exposed for the tests of the shared rules.
QString numeroEmpenho(const QString &ndoc, const QString &anoDoc);
QString contaBancaria(const LinhaDiario &l, const QString &CkZeroAEsquerdaNaContaBancaria);
QString contrato(const LinhaDiario &l);
QString convenio(const LinhaDiario &l);
// Empty for an asset group that has no prefix.
QString bemMovel(const QString &MOV_NUMRP, const QString &CkNumeroBemMovelDiferenciado);

} // namespace ContaCorrenteDiario
