#include "GestaoRPPS.h"

#include "CodigosPrevidencia.h"
#include "ConsultaAvulsa.h"
#include "ContextoGeracao.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

#include <QSqlQuery>

using namespace CodigosPrevidencia;

namespace
{

// clang-format off
// The last field's name ends in a blank, and the file's field list carries it so.
const ArquivoPrevidencia POLITICA{u"RPPS_POLITICA_ANUAL_INVEST.XML", u"RPPS_POLITICA_ANUAL_INVEST",
    u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.04 - Politica Anual", {
    {u"PAINV_ExercicioReferencia", 4, u"ANO", Marca::S, 4},
    {u"PAINV_TipoDocumento", 0, u"TIPODOC", Marca::I},
    {u"PAINV_DataDocumento", 10, u"DATADOC", Marca::D},
    {u"PAINV_NomeArqPDF ", 22, u"NOMEARQ", Marca::S, 22},
}};

const ArquivoPrevidencia AVALIACAO{u"RPPS_REL_AVALIACAO_INVEST.XML", u"RPPS_REL_AVALIACAO_INVEST",
    u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.05 - Relatório de Avaliação", {
    {u"RAINV_ExercicioReferencia", 4, u"ANO", Marca::S, 4},
    {u"RAINV_TipoPeriodo", 0, u"TIPOPER", Marca::I},
    {u"RAINV_PeriodoReferencia", 2, u"PERREF", Marca::I},
    {u"RAINV_NomeArqPDF", 22, u"NOMEARQ", Marca::S, 22},
}};

// The registration goes into a 20-character field, cut to its first ten.
const ArquivoPrevidencia RESPONSAVEL{u"RPPS_RESPONSAVEL_INVESTIMENTO.XML", u"RPPS_RESPONSAVEL_INVESTIMENTO",
    u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.06 - Responsável pela Gestão", {
    {u"RESP_IdentificResponsavel", 20, u"PESS_MATRICULA", Marca::S, 10},
    {u"RESPINV_PossuiCertificacao", 1, u"POSSUICERT", Marca::S, 1},
    {u"RESPINV_CNPJEntidadeCertifica", 20, u"INSMF", Marca::S, 20},
    {u"RESPINV_DataValidadeCertifica", 10, u"DATAVALCERT", Marca::D},
    {u"RESPINV_NomeArqPDF", 24, u"NOMEARQ", Marca::S, 24},
}};

const ArquivoPrevidencia RESERVAS{u"RPPS_RESERVAS_CONSTITUIDAS.XML", u"RPPS_RESERVAS_CONSTITUIDAS",
    u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.07 - Reservas Constituidas", {
    {u"RESC_Exercicio", 4, u"ANORESERVA", Marca::S, 4},
    {u"RESC_NumAta", 16, u"NUMATA", Marca::S, 16},
    {u"RESC_Valor", 17, u"VALORRESERVA", Marca::V},
    {u"RESC_NomeArqPDF", 21, u"NOMEARQ", Marca::S, 21},
}};

const ArquivoPrevidencia DESPESAS{u"RPPS_DESPESAS_ADMINISTRATIVAS.XML", u"RPPS_DESPESAS_ADMINISTRATIVAS",
    u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.08 - Despesas Administrativas ( Novo 2017 )", {
    {u"BCDA_CODIGO", 0, u"BASE_CALCULO", Marca::I},
    {u"DA_EXERCICIO", 4, u"EXERCICIO", Marca::S, 4},
    {u"DA_VALOR", 17, u"VALOR", Marca::V},
}};

// The months of competence and of payment zero-padded to two digits before their mark.
const ArquivoPrevidencia DEVIDO{u"RPPS_CONTRIB_PREVID_DEVIDO.XML", u"RPPS_CONTRIB_PREVID_DEVIDO",
    u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.10 - Valor Devido ao RPPS", {
    {u"TCONTRIB_CODIGO", 0, u"TIPO_CONTRIBUICAO", Marca::I},
    {u"UG_CODIGO", 7, u"UG_CODIGO", Marca::S, 7},
    {u"CPD_MESCOMPETENCIA", 2, u"MES_COMPETENCIA", Marca::S, 2},
    {u"CPD_VALOR", 17, u"VALOR", Marca::V},
}};

const ArquivoPrevidencia PAGO{u"RPPS_CONTRIB_PREVID_PAGO.XML", u"RPPS_CONTRIB_PREVID_PAGO",
    u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.11 - Valor Pago", {
    {u"TCONTRIB_CODIGO", 0, u"TIPO_CONTRIBUICAO", Marca::I},
    {u"UG_CODIGO", 7, u"UG_CODIGO", Marca::S, 7},
    {u"CPD_MESCOMPETENCIA", 2, u"MES_COMPETENCIA", Marca::S, 2},
    {u"CPP_MESPAGAMENTO", 2, u"MES_PAGAMENTO", Marca::S, 2},
    {u"CPP_VALORMULTA", 17, u"VALORMULTA", Marca::V},
    {u"CPP_VALORJUROS", 17, u"VALORJUROS", Marca::V},
    {u"CPP_VALORPRINCIPAL", 17, u"VALORPRINCIPAL", Marca::V},
}};

const ArquivoPrevidencia ATUARIAL{u"RPPS_RESULTADO_ATUARIAL.XML", u"RPPS_RESULTADO_ATUARIAL",
    u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.12 - Resultado Atuarial", {
    {u"RATUA_Exercicio", 4, u"EXERCICIO", Marca::S, 4},
    {u"RATUA_ValorExercicio", 17, u"VALOREXERCICIO", Marca::V},
    {u"RATUA_ValorExercicioAnt_01", 17, u"VALOREXERCICIOANT_01", Marca::V},
    {u"RATUA_ValorExercicioAnt_02", 17, u"VALOREXERCICIOANT_02", Marca::V},
    {u"RATUA_NomeArqPDFAvaliacao", 22, u"NOMEARQPDFAVALIACAO", Marca::S, 22},
    {u"RATUA_NomeArqPDFNotaTecnica", 22, u"NOMEARQPDFNOTATECNICA", Marca::S, 22},
}};

const ArquivoPrevidencia PLANO_AMORTIZACAO{u"RPPS_PLANO_AMORTIZACAO.XML", u"RPPS_PLANO_AMORTIZACAO",
    u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.13 - Amortização", {
    {u"LEI_Numero", 10, u"LEI", Marca::S, 10},
    {u"PLA_FormaAmortizacao", 0, u"FORMA", Marca::S, 1},
    {u"PLA_NomeArqPDF", 20, u"NOMEARQPDF", Marca::S, 20},
}};

const ArquivoPrevidencia DETALHE{u"RPPS_PLANO_AMORTIZACAO_DETALHE.XML", u"RPPS_PLANO_AMORTIZACAO_DETALHE",
    u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.14 - Amortização Detalhe", {
    {u"LEI_Numero", 10, u"LEI", Marca::S, 10},
    {u"PLAD_Exercicio", 4, u"EXERCICIO", Marca::S, 4},
    {u"PLAD_AportePeriodico", 17, u"APORTE", Marca::V},
    {u"PLAD_PercAliquotaSuplementar", 6, u"ALIQUOTA", Marca::V},
}};
// clang-format on

// The suite's entity type of the own pension fund.
const QString TIPO_RPPS = QStringLiteral("8");

// A document of the entity registered under the exercise year and the load's month.
void porAnoMes(ContextoGeracao &c, const ArquivoPrevidencia &a, const QString &colunas, const QString &tabela)
{
    gerar(c, a,
          {QStringLiteral("SELECT A.ENTIDADE AS EMPRESA, A.CODIGO, ") + colunas + QStringLiteral(" FROM ") +
               tabela + QStringLiteral(" WHERE A.ENTIDADE = ? AND A.ANO = ? AND A.MES = ? ORDER BY A.CODIGO"),
           entidadeAnoMes(c)});
}

// The chosen entity's type, read for the contributions; empty when the entity has no row.
QString tipoDaEntidade(MotorGeracao &m)
{
    QSqlQuery q = consultaAvulsa(m.banco(), QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = ?"),
                                 {m.ctx().parametros().entidade()});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

// A contribution file: only the fund's own entity lists the contributions of every unit of the
// municipality for the month (colunaMes: the month of competence, or of payment) of the load's exercise,
// which the registers store with each row (a row of an earlier exercise went in that year's load); any
// other entity's file has no rows. The unit is named by its court code, or by its number when it has none.
void contribuicoes(ContextoGeracao &c, const ArquivoPrevidencia &a, const QString &colunas,
                   const QString &tabela, const QString &colunaMes)
{
    // Whether the entity is the fund's is looked at only when the file is wanted.
    const auto consulta = [&c, &colunas, &tabela, &colunaMes] {
        if (tipoDaEntidade(c.motor()) != TIPO_RPPS)
            return FragmentoSQL{};
        return FragmentoSQL{QStringLiteral("SELECT DISTINCT D.EMPRESA, D.TIPO_CONTRIBUICAO, "
                                           "COALESCE(E.COD_TCE, "
                                           "  CAST(D.EMPRESA AS VARCHAR(10))) AS UG_CODIGO, "
                                           "D.MES, ") +
                                colunas + QStringLiteral(" FROM ") + tabela +
                                QStringLiteral(" D "
                                               "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                                               "WHERE D.EXERCICIO = ? AND D.") +
                                colunaMes +
                                QStringLiteral(" = ? "
                                               "ORDER BY D.EMPRESA, D.TIPO_CONTRIBUICAO, D.MES"),
                            {c.parametros().numeroAno(), c.parametros().numeroMes()}};
    };
    gerar(c, a, consulta, [](MotorGeracao &m, Calculados &calculados) {
        const TabelaMemoria &g = m.CdsGeral();
        calculados.insert(QStringLiteral("MES_COMPETENCIA"), STRZERO(g.texto(QStringLiteral("MES")), 2));
        if (g.temCampo(QStringLiteral("MESPAGTO")))
            calculados.insert(QStringLiteral("MES_PAGAMENTO"),
                              STRZERO(g.texto(QStringLiteral("MESPAGTO")), 2));
    });
}

// The plans whose law is dated in the load's month of the exercise: a plan of an earlier year was sent in
// that year's load, and the database of a later exercise keeps it (its detail lists its later years).
FragmentoSQL leiDoMes(const ContextoGeracao &c)
{
    return {QStringLiteral(" EXTRACT(YEAR FROM A.DTLEI) = ? AND EXTRACT(MONTH FROM A.DTLEI) = ? "),
            {c.parametros().numeroAno(), c.parametros().numeroMes()}};
}

} // namespace

// No test of the load kind: the policy goes out in the load of the month it is registered under, and the
// initial load's month is "99", under which the RPPS data entry stores what the initial load sends (as for the
// investment and bond files).
void RPPS_POLITICA_ANUAL_INVEST(ContextoGeracao &c)
{
    porAnoMes(c, POLITICA, QStringLiteral("A.ANO, A.TIPODOC, A.DATADOC, A.NOMEARQ"),
              QStringLiteral("TCEMT_RPPS_POL A"));
}

void RPPS_REL_AVALIACAO_INVEST(ContextoGeracao &c)
{
    porAnoMes(c, AVALIACAO, QStringLiteral("A.ANO, A.TIPOPER, A.PERREF, A.NOMEARQ"),
              QStringLiteral("TCEMT_RPPS_AVAL A"));
}

void RPPS_RESPONSAVEL_INVESTIMENTO(ContextoGeracao &c)
{
    porAnoMes(c, RESPONSAVEL,
              QStringLiteral("A.PESS_MATRICULA, A.POSSUICERT, B.INSMF, A.DATAVALCERT, A.NOMEARQ"),
              QStringLiteral("TCEMT_RPPS_RESP A LEFT JOIN DESFOR B ON B.CODIF = A.CODIF"));
}

void RPPS_RESERVAS_CONSTITUIDAS(ContextoGeracao &c)
{
    porAnoMes(c, RESERVAS, QStringLiteral("A.ANORESERVA, A.NUMATA, A.VALORRESERVA, A.NOMEARQ"),
              QStringLiteral("TCEMT_RPPS_RESERVA A"));
}

void RPPS_DESPESAS_ADMINISTRATIVAS(ContextoGeracao &c)
{
    // The entity's bases of the load's exercise (the register stores the exercise of the database it saves
    // in): those of an earlier exercise went in that exercise's initial load.
    gerar(c, DESPESAS,
          {QStringLiteral("SELECT DISTINCT EMPRESA, EXERCICIO, BASE_CALCULO, VALOR "
                          "FROM TCEMT_RPPS_DESPESAS_ADM "
                          "WHERE EMPRESA = ? AND EXERCICIO = ? "
                          "ORDER BY EXERCICIO, BASE_CALCULO"),
           {c.parametros().entidade(), c.parametros().numeroAno()}});
}

void RPPS_CONTRIB_PREVID_DEVIDO(ContextoGeracao &c)
{
    contribuicoes(c, DEVIDO, QStringLiteral("D.VALOR"), QStringLiteral("TCEMT_RPPS_DEVIDO"),
                  QStringLiteral("MES"));
}

void RPPS_CONTRIB_PREVID_PAGO(ContextoGeracao &c)
{
    contribuicoes(c, PAGO, QStringLiteral("D.MESPAGTO, D.VALORMULTA, D.VALORJUROS, D.VALORPRINCIPAL"),
                  QStringLiteral("TCEMT_RPPS_PAGO"), QStringLiteral("MESPAGTO"));
}

void RPPS_RESULTADO_ATUARIAL(ContextoGeracao &c)
{
    // The result of the load's exercise, in every monthly load of it: the register keeps no month, only the
    // exercise, and the results of earlier exercises went in their own loads (this one carries them as
    // its two earlier values). Rows alike in the first keys follow the rest of their columns.
    gerar(c, ATUARIAL,
          FragmentoSQL{QStringLiteral("SELECT EMPRESA, EXERCICIO, VALOREXERCICIO, VALOREXERCICIOANT_01, "
                                      "VALOREXERCICIOANT_02, NOMEARQPDFAVALIACAO, NOMEARQPDFNOTATECNICA "
                                      "FROM TCEMT_RPPS_RESULTADO_ATUARIAL "
                                      "WHERE EXERCICIO = ? "),
                       {c.parametros().numeroAno()}} +
              c.daEntidade(QStringLiteral("EMPRESA")) +
              QStringLiteral(" ORDER BY EMPRESA, EXERCICIO, NOMEARQPDFAVALIACAO, NOMEARQPDFNOTATECNICA, "
                             "VALOREXERCICIO, VALOREXERCICIOANT_01, VALOREXERCICIOANT_02"));
}

void RPPS_PLANO_AMORTIZACAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // Rows alike in the first keys follow the rest of their columns.
    const FragmentoSQL entidade = c.daEntidade(QStringLiteral("A.EMPRESA"));
    const FragmentoSQL plano = QStringLiteral("SELECT A.EMPRESA, A.LEI, A.FORMA, A.NOMEARQPDF "
                                              "FROM TCEMT_RPPS_PLANO_AMORT A "
                                              "WHERE") +
                               leiDoMes(c) + entidade +
                               QStringLiteral("ORDER BY A.EMPRESA, A.DTLEI, A.LEI, A.FORMA, A.NOMEARQPDF");
    const FragmentoSQL detalhe =
        QStringLiteral("SELECT A.EMPRESA, A.LEI, B.EXERCICIO, B.APORTE, B.ALIQUOTA "
                       "FROM TCEMT_RPPS_PLANO_AMORT A "
                       "INNER JOIN TCEMT_RPPS_PLANO_AMORT_DET B ON B.EMPRESA = "
                       "A.EMPRESA "
                       "AND B.LEI = A.LEI "
                       "WHERE") +
        leiDoMes(c) + entidade +
        QStringLiteral("ORDER BY A.EMPRESA, A.LEI, B.EXERCICIO, B.APORTE, B.ALIQUOTA");
    // The detail goes with the plan's item: it has none of its own, and Fecha_arq puts its count on the
    // plan's row of the file list.
    if (m.gerarArquivo(
            {QString::fromUtf16(PLANO_AMORTIZACAO.arquivo), QString::fromUtf16(PLANO_AMORTIZACAO.layout)},
            plano, registroDaLinha(PLANO_AMORTIZACAO)))
        m.gerarArquivoCompanheiro(
            {QString::fromUtf16(DETALHE.arquivo), QString::fromUtf16(DETALHE.layout)},
            [&detalhe] { return detalhe; }, registroDaLinha(DETALHE));
}

void registrarGeradoresGestaoRPPS(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    for (const ArquivoPrevidencia *a : {&POLITICA, &AVALIACAO, &RESPONSAVEL, &RESERVAS, &DESPESAS, &DEVIDO,
                                        &PAGO, &ATUARIAL, &PLANO_AMORTIZACAO, &DETALHE})
        declarar(dados, *a);
    registro.registrarGerador(QStringLiteral("RPPS_POLITICA_ANUAL_INVEST"), RPPS_POLITICA_ANUAL_INVEST);
    registro.registrarGerador(QStringLiteral("RPPS_REL_AVALIACAO_INVEST"), RPPS_REL_AVALIACAO_INVEST);
    registro.registrarGerador(QStringLiteral("RPPS_RESPONSAVEL_INVESTIMENTO"), RPPS_RESPONSAVEL_INVESTIMENTO);
    registro.registrarGerador(QStringLiteral("RPPS_RESERVAS_CONSTITUIDAS"), RPPS_RESERVAS_CONSTITUIDAS);
    registro.registrarGerador(QStringLiteral("RPPS_DESPESAS_ADMINISTRATIVAS"), RPPS_DESPESAS_ADMINISTRATIVAS);
    registro.registrarGerador(QStringLiteral("RPPS_CONTRIB_PREVID_DEVIDO"), RPPS_CONTRIB_PREVID_DEVIDO);
    registro.registrarGerador(QStringLiteral("RPPS_CONTRIB_PREVID_PAGO"), RPPS_CONTRIB_PREVID_PAGO);
    registro.registrarGerador(QStringLiteral("RPPS_RESULTADO_ATUARIAL"), RPPS_RESULTADO_ATUARIAL);
    registro.registrarGerador(QStringLiteral("RPPS_PLANO_AMORTIZACAO"), RPPS_PLANO_AMORTIZACAO);
}
