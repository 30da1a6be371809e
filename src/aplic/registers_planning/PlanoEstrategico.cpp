#include "PlanoEstrategico.h"

#include "CodigosAplic.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "FuncoesPPA.h"
#include "MotorGeracao.h"
#include "ProvedorDados.h"
#include "RegistroGeradores.h"

#include <QSet>

#include <vector>

namespace
{

// How a record field is formed from its query column.
enum class Formato {
    Texto,            // Ret "S" with the field's width
    Inteiro,          // Ret "I"
    Valor,            // Ret "V", two decimals
    Data,             // Ret "D", DD/MM/YYYY
    ProjetoAtividade, // the project/activity number under CkZeroADireitaNoProjetoAtividade
    Matricula,        // empty, or the registration zero-padded to 10
    AnoCarga,         // the exercise year of the load
};

struct Campo {
    const char *nome;
    const char *coluna; // of the query; nullptr for AnoCarga
    Formato formato;
    int tamanho = 0; // texts; 0 for integers
};

enum Regra : unsigned {
    Nenhuma = 0,
    LeiDoPlano = 1,        // law check of the plan's own law, and only laws ending 2099 in most exercises
    SemValorZero = 2,      // a row whose PRGCTEC_Valor is zero is not written
    SomenteDezembro = 4,   // follow-up: rows only in the monthly load of December, competence 12
    DocumentoObjetivo = 8, // the PEOA_ document of each objective, warned when missing
    ColunaDoExercicio = 16 // the monthly query reads the plan-year column of the exercise ("%ANO%")
};

// One member of the family: its method (and file, with ".XML"), its layout in the court's order, its
// queries and its own rules. A null query: the other one serves every load kind. The monthly query of a
// member with both binds the exercise year and the month (laws in force from the load's month); a
// follow-up query binds the December competence twice. Every query names where the run's entity goes
// (comEntidade).
struct Descricao {
    const char *metodo;
    std::vector<Campo> campos;
    const char *planejamento;
    const char *mensal;
    unsigned regras = Nenhuma;
};

// clang-format off
// The target's year of the plan: the plan's final day, from the first year of the plan's own law.
#define DATA_FINAL_PLANO \
    "(SELECT FIRST 1 '31/12/' || CAST(COALESCE(CAST(Y.ANOINI AS INTEGER), 0) + 3 AS VARCHAR(4)) " \
    "FROM PPA_CADASTRO Y " \
    "WHERE Y.TIPO_LANC = 'NV' AND Y.MODULO = 'PPA') AS META_DATAFINAL"
// The goals' execution on the allocation lines of their program, in December only (the follow-up files).
#define EXECUCAO_METAS_DEZEMBRO \
    "FROM PPA_METAS_EXEC ME " \
    "INNER JOIN PPA_METAS PM ON PM.CODMETA = ME.CODMETA " \
    "INNER JOIN PPA_PROGRAMA PP ON PP.CODPROG = PM.CODPROG " \
    "INNER JOIN DESDIS DD ON DD.PROGRAMA = PP.PROGRAMA " \
    "WHERE CAST(? AS VARCHAR(2)) = '12'  and ME.indicedez > 0 @AND DD.EMPRESA@"
#define EM_VIGOR(alias) \
    " EXTRACT(YEAR  FROM " alias ".DTINIALT) = ? AND EXTRACT(MONTH FROM " alias ".DTINIALT) = ? "

const Descricao FAMILIA[] = {
    {"PLANO_ESTRATEGICO_PPA",
     {{"LEI_Numero", "LEI_NUMERO", Formato::Texto, 10}, {"PLNEPPA_Tipo", "PLNEPPA_TIPO", Formato::Inteiro}},
     "SELECT DISTINCT PA.EMPRESA, PC.LEI AS LEI_NUMERO, EXTRACT(YEAR FROM PC.DTLEI) AS ANOLEI, '2' as PLNEPPA_Tipo "
     "FROM PPA_CADASTRO PC "
     "LEFT JOIN PPA_ACOES PA ON PA.CODLEI = PC.codlei "
     "WHERE PC.MODULO = 'PPA' AND PC.TIPO_LANC = 'NV' @AND PA.EMPRESA@",
     nullptr, LeiDoPlano},
    {"PLANO_ESTRATEGICO_OBJETIVO",
     {{"OBJ_Codigo", "OBJ_CODIGO", Formato::Texto, 4}, {"OBJ_Descricao", "OBJ_DESCRICAO", Formato::Texto, 255}, {"PRG_Codigo", "PRG_CODIGO", Formato::Texto, 4}},
     "SELECT DISTINCT DR.EMPRESA, PP.CODPROG AS OBJ_Codigo, PP.PROGRAMA AS PRG_Codigo, SUBSTRING(TP.NOME FROM 1 FOR 255) AS OBJ_Descricao "
     "FROM PPA_PROGRAMA PP "
     "INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = PP.PROGRAMA "
     "INNER JOIN DESORC DR ON DR.PROGRAMA = PP.PROGRAMA "
     "@WHERE DR.EMPRESA@",
     "SELECT DISTINCT DR.EMPRESA, PP.CODPROG AS OBJ_Codigo, PP.PROGRAMA AS PRG_Codigo, SUBSTRING(TP.NOME FROM 1 FOR 255) AS OBJ_Descricao "
     "FROM PPA_PROGRAMA PP "
     "INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = PP.PROGRAMA "
     "INNER JOIN DESDIS DR ON DR.PROGRAMA = PP.PROGRAMA "
     "INNER JOIN PPA_CADASTRO CA ON CA.CODLEI = PP.CODLEI "
     "WHERE" EM_VIGOR("CA") "@AND DR.EMPRESA@"},
    {"PLANO_ESTRAT_OBJET_ORGAO",
     {{"OBJ_Codigo", "OBJ_CODIGO", Formato::Texto, 4}, {"ORG_Codigo", "ORG_CODIGO", Formato::Texto, 2}},
     "SELECT DISTINCT DR.EMPRESA, PP.CODPROG AS OBJ_Codigo, DR.orgao AS ORG_Codigo "
     "FROM PPA_PROGRAMA PP "
     "INNER JOIN DESORC DR ON DR.PROGRAMA = PP.PROGRAMA "
     "@WHERE DR.EMPRESA@",
     "SELECT DISTINCT DR.EMPRESA, PP.CODPROG AS OBJ_Codigo, DR.orgao AS ORG_Codigo "
     "FROM PPA_PROGRAMA PP "
     "INNER JOIN DESDIS DR ON DR.PROGRAMA = PP.PROGRAMA "
     "INNER JOIN PPA_CADASTRO CA ON CA.CODLEI = PP.CODLEI "
     "WHERE" EM_VIGOR("CA") "@AND DR.EMPRESA@"},
    {"PLANO_ESTRAT_OBJET_ACOMPANHAM",
     {{"OBJ_Codigo", "OBJ_CODIGO", Formato::Texto, 4}, {"PEOA_MesCompetencia", "PEOA_MESCOMPETENCIA", Formato::Inteiro}, {"PEOA_NomeArqPDF", "PEOA_NOMEARQPDF", Formato::Texto, 21}},
     nullptr,
     "SELECT DISTINCT DD.EMPRESA, PP.CODPROG AS OBJ_Codigo, CAST(? AS VARCHAR(2)) AS PEOA_MesCompetencia, '' AS PEOA_NomeArqPDF "
     "FROM PPA_PROGRAMA PP "
     "INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = PP.PROGRAMA "
     "INNER JOIN DESDIS DD ON DD.PROGRAMA = PP.PROGRAMA "
     "WHERE CAST(? AS VARCHAR(2)) = '12' @AND DD.EMPRESA@ "
     "ORDER BY 2",
     SomenteDezembro | DocumentoObjetivo},
    {"PLANO_ESTRATEGICO_INICIATIVA",
     {{"OBJ_Codigo", "OBJ_CODIGO", Formato::Texto, 4}, {"INIC_Codigo", "INIC_CODIGO", Formato::Texto, 4}, {"INIC_Descricao", "INIC_DESCRICAO", Formato::Texto, 255}, {"PESS_Matricula", "PESS_MATRICULA", Formato::Matricula, 10}},
     "SELECT DR.EMPRESA, PP.CODPROG AS OBJ_Codigo, pa.codacao as INIC_Codigo, CAST(SUBSTRING(TP.OBJETIVO FROM 1 FOR 255) AS VARCHAR(255)) as INIC_Descricao, '' as PESS_Matricula "
     "FROM PPA_ACOES PA "
     "INNER JOIN PPA_PROGRAMA PP ON PP.CODPROG = PA.CODPROG "
     "INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = PP.PROGRAMA "
     "INNER JOIN DESORC DR ON DR.PROGRAMA = PP.PROGRAMA "
     "@WHERE DR.EMPRESA@ "
     "group by 1,2,3,4",
     "SELECT DR.EMPRESA, PP.CODPROG AS OBJ_Codigo, pa.codacao as INIC_Codigo, CAST(SUBSTRING(TP.OBJETIVO FROM 1 FOR 255) AS VARCHAR(255)) as INIC_Descricao, '' as PESS_Matricula "
     "FROM PPA_ACOES PA "
     "INNER JOIN PPA_PROGRAMA PP ON PP.CODPROG = PA.CODPROG "
     "INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = PP.PROGRAMA "
     "INNER JOIN DESDIS DR ON DR.PROGRAMA = PP.PROGRAMA "
     "INNER JOIN PPA_CADASTRO CA ON CA.CODLEI = PA.CODLEI "
     "WHERE PA.TIPO_LANC = 'IN' AND" EM_VIGOR("CA") "@AND DR.EMPRESA@ "
     "group by 1,2,3,4"},
    {"PLANO_ESTRATEGICO_META",
     {{"OBJ_Codigo", "OBJ_CODIGO", Formato::Texto, 4}, {"META_Codigo", "META_CODIGO", Formato::Texto, 4}, {"META_Descricao", "META_DESCRICAO", Formato::Texto, 255}, {"META_DataFinal", "META_DATAFINAL", Formato::Data, 10}, {"META_UnidadeMedida", "META_UNIDADEMEDIDA", Formato::Texto, 60}, {"META_Quantidade", "META_QUANTIDADE", Formato::Valor, 17}, {"PESS_Matricula", "PESS_MATRICULA", Formato::Matricula, 10}},
     "select DISTINCT DR.EMPRESA, PM.CODPROG AS OBJ_CODIGO, PM.codmeta AS META_CODIGO, SUBSTRING(PM.DESCRICAO FROM 1 FOR 255) AS META_DESCRICAO, " DATA_FINAL_PLANO ", PM.unidade AS META_UNIDADEMEDIDA, PM.indicef AS META_QUANTIDADE, '' AS PESS_MATRICULA "
     "FROM PPA_METAS PM "
     "INNER JOIN PPA_PROGRAMA PP ON PP.CODPROG = PM.CODPROG "
     "INNER JOIN DESORC DR ON DR.programa = PP.programa "
     "@WHERE DR.EMPRESA@",
     "select DISTINCT DR.EMPRESA, PM.CODPROG AS OBJ_CODIGO, PM.codmeta AS META_CODIGO, SUBSTRING(PM.DESCRICAO FROM 1 FOR 255) AS META_DESCRICAO, " DATA_FINAL_PLANO ", PM.unidade AS META_UNIDADEMEDIDA, PM.indicef AS META_QUANTIDADE, '' AS PESS_MATRICULA "
     "FROM PPA_METAS PM "
     "INNER JOIN PPA_PROGRAMA PP ON PP.CODPROG = PM.CODPROG "
     "INNER JOIN PPA_CADASTRO CA ON CA.CODLEI = PP.CODLEI "
     "INNER JOIN DESDIS DR ON DR.programa = PP.programa "
     "WHERE" EM_VIGOR("CA") "@AND DR.EMPRESA@"},
    {"PLANO_ESTRAT_META_ACOMPANHAM",
     {{"OBJ_Codigo", "OBJ_CODIGO", Formato::Texto, 4}, {"META_Codigo", "META_CODIGO", Formato::Texto, 4}, {"PEMA_MesCompetencia", "PEMA_MESCOMPETENCIA", Formato::Inteiro}, {"PEMA_QtdeAtual", "PEMA_QTDEATUAL", Formato::Valor, 17}},
     nullptr,
     "SELECT DISTINCT DD.EMPRESA, PM.CODPROG AS OBJ_CODIGO, PM.codmeta AS META_CODIGO, CAST(? AS VARCHAR(2)) AS PEMA_MesCompetencia, ME.indicedez AS PEMA_QtdeAtual "
     EXECUCAO_METAS_DEZEMBRO,
     SomenteDezembro},
    {"PLANO_ESTRATEGICO_INDICADOR",
     {{"PRG_Codigo", "PRG_CODIGO", Formato::Texto, 4}, {"IND_Codigo", "IND_CODIGO", Formato::Texto, 4}, {"IND_Descricao", "IND_DESCRICAO", Formato::Texto, 255}, {"IND_UnidadeMedida", "IND_UNIDADEMEDIDA", Formato::Texto, 60}, {"IND_IndiceInicial", "IND_INDICEINICIAL", Formato::Valor, 17}, {"IND_IndiceDesejado", "IND_INDICEDESEJADO", Formato::Valor, 17}},
     "SELECT DISTINCT DR.EMPRESA, PP.PROGRAMA AS PRG_Codigo, PM.codmeta AS IND_Codigo, SUBSTRING(PM.DESCRICAO FROM 1 FOR 255) AS IND_Descricao, PM.unidade AS IND_UnidadeMedida, PM.indiceR AS IND_IndiceInicial, PM.indiceF AS IND_IndiceDesejado "
     "FROM PPA_METAS PM "
     "INNER JOIN PPA_PROGRAMA PP ON PP.CODPROG = PM.CODPROG "
     "INNER JOIN DESORC DR ON DR.PROGRAMA = PP.PROGRAMA "
     "@WHERE DR.EMPRESA@",
     "SELECT DISTINCT DR.EMPRESA, PP.PROGRAMA AS PRG_Codigo, PM.codmeta AS IND_Codigo, SUBSTRING(PM.DESCRICAO FROM 1 FOR 255) AS IND_Descricao, PM.unidade AS IND_UnidadeMedida, PM.indiceR AS IND_IndiceInicial, PM.indiceF AS IND_IndiceDesejado "
     "FROM PPA_METAS PM "
     "INNER JOIN PPA_PROGRAMA PP ON PP.CODPROG = PM.CODPROG "
     "INNER JOIN DESDIS DR ON DR.PROGRAMA = PP.PROGRAMA "
     "INNER JOIN PPA_CADASTRO CA ON CA.CODLEI = PM.CODLEI "
     "WHERE" EM_VIGOR("CA") "@AND DR.EMPRESA@"},
    {"PLANO_ESTRAT_INDIC_ACOMPANHAM",
     {{"PRG_Codigo", "PRG_CODIGO", Formato::Texto, 4}, {"IND_Codigo", "IND_CODIGO", Formato::Texto, 4}, {"PEIA_MesCompetencia", "PEIA_MESCOMPETENCIA", Formato::Inteiro}, {"PEIA_IndiceAtual", "PEIA_INDICEATUAL", Formato::Valor, 17}},
     nullptr,
     "SELECT DISTINCT DD.EMPRESA, PP.PROGRAMA AS PRG_Codigo, PM.codmeta AS IND_Codigo, CAST(? AS VARCHAR(2)) AS PEIA_MesCompetencia, ME.indicedez AS PEIA_IndiceAtual "
     EXECUCAO_METAS_DEZEMBRO,
     SomenteDezembro},
    {"PLANO_ESTRAT_INDIC_INIC",
     {{"PRG_Codigo", "PRG_CODIGO", Formato::Texto, 4}, {"IND_Codigo", "IND_CODIGO", Formato::Texto, 4}, {"OBJ_Codigo", "OBJ_CODIGO", Formato::Texto, 4}, {"INIC_Codigo", "INIC_CODIGO", Formato::Texto, 4}},
     "SELECT DISTINCT DR.EMPRESA, PP.PROGRAMA AS PRG_Codigo, PM.codmeta AS IND_Codigo, PP.CODPROG AS OBJ_Codigo, pa.codacao as INIC_Codigo "
     "FROM PPA_METAS PM "
     "INNER JOIN PPA_PROGRAMA PP ON PP.CODPROG = PM.CODPROG "
     "INNER JOIN PPA_ACOES PA ON PA.CODPROG = PP.CODPROG "
     "INNER JOIN DESORC DR ON DR.PROGRAMA = PP.PROGRAMA "
     "@WHERE DR.EMPRESA@",
     "SELECT DISTINCT DR.EMPRESA, PP.PROGRAMA AS PRG_Codigo, PM.codmeta AS IND_Codigo, PP.CODPROG AS OBJ_Codigo, pa.codacao as INIC_Codigo "
     "FROM PPA_METAS PM "
     "INNER JOIN PPA_PROGRAMA PP ON PP.CODPROG = PM.CODPROG "
     "INNER JOIN PPA_ACOES PA ON PA.CODPROG = PP.CODPROG "
     "INNER JOIN DESDIS DR ON DR.PROGRAMA = PP.PROGRAMA "
     "INNER JOIN PPA_CADASTRO CA ON CA.CODLEI = PA.CODLEI "
     "WHERE PA.TIPO_LANC = 'IN' AND" EM_VIGOR("CA") "@AND DR.EMPRESA@"},
    {"INICIATIVA_PROJETO_ATIVIDADE",
     {{"PRAT_Numero", "PRAT_NUMERO", Formato::ProjetoAtividade, 5}, {"PRG_Codigo", "PRG_CODIGO", Formato::Texto, 4}, {"OBJ_Codigo", "OBJ_CODIGO", Formato::Texto, 4}, {"INIC_Codigo", "INIC_CODIGO", Formato::Texto, 4}},
     "SELECT DR.EMPRESA, PA.PROJATIV AS PRAT_NUMERO, PP.PROGRAMA AS PRG_CODIGO, PP.CODPROG AS OBJ_Codigo, pa.codacao as INIC_Codigo "
     "FROM PPA_ACOES PA "
     "INNER JOIN PPA_PROGRAMA PP ON PP.CODPROG = PA.CODPROG "
     "INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = PP.PROGRAMA "
     "INNER JOIN DESORC DR ON DR.PROGRAMA = PP.PROGRAMA "
     "@WHERE DR.EMPRESA@ "
     "group by 1,2,3,4,5",
     "SELECT DISTINCT A.EMPRESA, A.PROJATIV AS PRAT_NUMERO, D.PROGRAMA AS PRG_CODIGO, D.CODPROG AS OBJ_Codigo, A.codacao as INIC_Codigo "
     "FROM PPA_ACOES A "
     "LEFT JOIN PPA_CADASTRO C ON C.CODLEI  = A.CODLEI "
     "LEFT JOIN PPA_PROGRAMA D ON D.CODPROG = A.CODPROG "
     "WHERE A.TIPO_LANC = 'IN' AND" EM_VIGOR("C") "@AND A.EMPRESA@"},
    // The budget lines summed by program and category, read alone: a program has a row in PPA_PROGRAMA for
    // each plan law that touched it, and a join to them would count each budget line once per law.
    {"PROGRAMA_CATEGORIA_ECONOMICA",
     {{"PRG_Codigo", "PRG_CODIGO", Formato::Texto, 4}, {"CTEC_Codigo", "CTEC_CODIGO", Formato::Texto, 1}, {"PRGCTEC_AnoReferenciaInicio", nullptr, Formato::AnoCarga, 4}, {"PRGCTEC_AnoReferenciaFim", nullptr, Formato::AnoCarga, 4}, {"PRGCTEC_Valor", "PRGCTEC_VALOR", Formato::Valor, 17}},
     "SELECT DR.EMPRESA, DR.PROGRAMA AS PRG_Codigo, DR.CATEGORIA AS CTEC_Codigo, Sum(DR.dotac) as PRGCTEC_Valor "
     "FROM DESORC DR "
     "INNER JOIN TABPROGRAMA TP ON TP.PROGRAMA = DR.PROGRAMA "
     "@WHERE DR.EMPRESA@ "
     "group by 1,2,3 ",
     "SELECT PA.EMPRESA, pp.Programa as PRG_Codigo, pa.categoria AS CTEC_Codigo, sum(pa.%ANO%) as PRGCTEC_Valor "
     "FROM PPA_ACOES PA "
     "INNER JOIN PPA_PROGRAMA PP ON PP.CODPROG = PA.CODPROG "
     "INNER JOIN PPA_CADASTRO PC ON PC.CODLEI = PP.CODLEI "
     "where extract(year from PC.DTINIALT)  = ?   and extract(month from PC.DTINIALT) = ?   and pa.tipo_lanc = 'IN' @AND PA.EMPRESA@ "
     "group by 1,2,3 ",
     SemValorZero | ColunaDoExercicio},
};
// clang-format on

#undef DATA_FINAL_PLANO
#undef EM_VIGOR
#undef EXECUCAO_METAS_DEZEMBRO

const Descricao &descricao(const QString &metodo)
{
    for (const Descricao &d : FAMILIA)
        if (metodo.compare(QLatin1String(d.metodo), Qt::CaseInsensitive) == 0)
            return d;
    throw ErroAplicacao(QStringLiteral("Arquivo do plano estratégico desconhecido: ") + metodo);
}

const QString ASSUNTO_PLANO_ESTRATEGICO = QStringLiteral("Plano Estratégico");
const QString RESOLVER_ANO_PLANO =
    QStringLiteral("Módulo PPA/LDO > Cadastro de Leis do PPA e da LDO > Ano Inicial");

// The plan-year column of the exercise, from the first year of the plan's own law; 0 when the exercise is
// none of the plan's years or there is no plan law.
int colunaDoExercicio(MotorGeracao &m)
{
    const TabelaMemoria plano = ProvedorDados::consultar(
        m.banco(),
        QStringLiteral("SELECT FIRST 1 ANOINI FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'PPA'"));
    if (plano.vazia())
        return 0;
    return colunaAnoPlano(anoCarga(m.ctx()), plano.texto(0, QStringLiteral("ANOINI")).trimmed().toInt());
}

// The run's entity where a query says "@<connector> <column>@" ("@AND DR.EMPRESA@"): bound there, nothing
// when the run is for every entity. Every other value of a query comes before it.
FragmentoSQL comEntidade(const FragmentoSQL &sql, const ContextoGeracao &c)
{
    const qsizetype inicio = sql.texto.indexOf(QLatin1Char('@'));
    const qsizetype fim = sql.texto.indexOf(QLatin1Char('@'), inicio + 1);
    if (inicio < 0 || fim < 0)
        throw ErroAplicacao(QStringLiteral("Consulta do plano estratégico sem a marca da entidade."));
    const QString marca = sql.texto.mid(inicio + 1, fim - inicio - 1);
    const qsizetype espaco = marca.indexOf(QLatin1Char(' '));
    const FragmentoSQL entidade = c.daEntidade(marca.mid(espaco + 1), marca.left(espaco));
    return {sql.texto.left(inicio) + entidade.texto + sql.texto.mid(fim + 1),
            sql.parametros + entidade.parametros};
}

QString valorCampo(MotorGeracao &m, const Campo &campo, const TabelaMemoria &g)
{
    ContextoGeracao &c = m.ctx();
    const QString valor = campo.coluna ? g.texto(QLatin1String(campo.coluna)) : QString();
    switch (campo.formato) {
    case Formato::Texto:
        return m.Ret(QStringLiteral("S"), valor, campo.tamanho);
    case Formato::Inteiro:
        return m.Ret(QStringLiteral("I"), valor.trimmed(), 0);
    case Formato::Valor:
        return m.Ret(QStringLiteral("V"), valor, campo.tamanho);
    case Formato::Data:
        return m.Ret(QStringLiteral("D"), valor, campo.tamanho);
    case Formato::ProjetoAtividade:
        return CodigosAplic::numeroProjetoAtividade(valor.trimmed(),
                                                    c.opcoes().CkZeroADireitaNoProjetoAtividade);
    case Formato::Matricula:
        return valor.trimmed().isEmpty() ? QString()
                                         : m.Ret(QStringLiteral("S"), STRZERO(valor.trimmed(), 10), 10);
    case Formato::AnoCarga:
        return m.Ret(QStringLiteral("S"), c.parametros().ano(), campo.tamanho);
    }
    return QString();
}

} // namespace

void geradorPlanoEstrategico(ContextoGeracao &c, const QString &metodo)
{
    const Descricao &d = descricao(metodo);
    MotorGeracao &m = c.motor();
    const auto consulta = [&]() -> FragmentoSQL {
        const bool consultaMensal = d.mensal && (c.cargaMensal() || !d.planejamento);
        FragmentoSQL sql{QLatin1String(consultaMensal ? d.mensal : d.planejamento)};
        if (d.regras & SomenteDezembro) {
            // Only the monthly load of December carries the follow-up, with competence 12.
            const QString competencia =
                c.parametros().mes() == QLatin1String("12") ? QStringLiteral("12") : QStringLiteral("99");
            sql.parametros << competencia << competencia;
        } else if (consultaMensal) {
            if (d.regras & ColunaDoExercicio) {
                const int coluna = colunaDoExercicio(m);
                if (coluna == 0) {
                    m.Log(QStringLiteral("O ano do exercício (%1) não é um dos anos do PPA")
                              .arg(c.parametros().ano()),
                          RESOLVER_ANO_PLANO, 0, m.codigo(1, ASSUNTO_PLANO_ESTRATEGICO));
                    return {};
                }
                sql.texto.replace(QStringLiteral("%ANO%"), QStringLiteral("ANO") + QString::number(coluna));
            }
            sql.parametros << anoCarga(c) << mesCarga(c);
        }
        if ((d.regras & LeiDoPlano) && somentePlanoVigente(c.parametros().ano()))
            sql.texto += QStringLiteral(" and PC.ANOFIM = '") + ANO_FIM_PLANO_VIGENTE + QStringLiteral("' ");
        return comEntidade(sql, c);
    };

    const bool procuraDocumento = m.politica().procuraPDF;
    // The queries give a row per entity whose fichas use the program: in the load of every entity at once,
    // two entities sharing a program would write the same row twice. A row whose written values were
    // already written is left out (the document name, numbered by the rows written, is not part of it).
    QSet<QStringList> escritas;
    const auto linha = [&](LinhaArquivo &l) {
        const TabelaMemoria &g = l.consulta();
        if ((d.regras & SemValorZero) && decimalDe(l.coluna(QStringLiteral("PRGCTEC_VALOR"))).ehZero())
            return;
        QStringList valores;
        for (const Campo &campo : d.campos)
            valores << valorCampo(m, campo, g);
        if (escritas.contains(valores))
            return;
        escritas.insert(valores);
        l.acrescentar();
        for (size_t i = 0; i < d.campos.size(); ++i) {
            const Campo &campo = d.campos[i];
            const QString &valor = valores.at(qsizetype(i));
            if (campo.formato == Formato::Inteiro)
                l.definir(QLatin1String(campo.nome), valor.toLongLong());
            else
                l.definir(QLatin1String(campo.nome), valor);
        }
        if (d.regras & LeiDoPlano)
            l.texto(QStringLiteral("LEI_Numero"),
                    m.VerificaLEI(QStringLiteral("PPA"), l.coluna(QStringLiteral("LEI_NUMERO")), true,
                                  QStringLiteral("07"), l.coluna(QStringLiteral("EMPRESA")),
                                  l.coluna(QStringLiteral("ANOLEI"))),
                    10);
        if (d.regras & DocumentoObjetivo) {
            // Numbered by the rows written, so that a row left out leaves no gap in the documents' names.
            const int documento = l.registros().quantidade();
            const QString pdf = CodigosAplic::nomeArquivoPDF(QStringLiteral("PEOA_"), c.parametros().ano(),
                                                             c.parametros().mes(), documento);
            if (procuraDocumento && !CodigosAplic::existePDF(c, pdf)) {
                c.motor().arquivoAtual().Advertencia = true;
                m.Log(QStringLiteral("Arquivo ") + c.motor().caminhoExibido(pdf) +
                          QStringLiteral(" referente ao Plano Estrategico de Cada Objetivo ") +
                          STRZERO(l.coluna(QStringLiteral("OBJ_CODIGO")).trimmed(), 5) +
                          QStringLiteral(" não encontrado"),
                      QString(), l.registro(), m.codigo(2, ASSUNTO_PLANO_ESTRATEGICO));
            }
            l.texto(QStringLiteral("PEOA_NomeArqPDF"), pdf, 21);
        }
    };
    m.gerarArquivo({QLatin1String(d.metodo) + QStringLiteral(".XML"), QLatin1String(d.metodo)}, consulta,
                   linha);
}

void registrarGeradoresPlanoEstrategico(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    for (const Descricao &d : FAMILIA) {
        QList<DefCampo> campos;
        for (const Campo &campo : d.campos)
            campos << (campo.formato == Formato::Inteiro
                           ? campoInteiro(QLatin1String(campo.nome))
                           : campoTexto(QLatin1String(campo.nome), campo.tamanho));
        const QString metodo = QLatin1String(d.metodo);
        dados.definirCampos(metodo, campos);
        registro.registrarGerador(metodo,
                                  [metodo](ContextoGeracao &c) { geradorPlanoEstrategico(c, metodo); });
    }
}
