#include "RegistrosForaDaCarga.h"

#include "ContextoGeracao.h"
#include "MotorGeracao.h"
#include "PeriodosCarga.h"
#include "ProvedorDados.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

namespace
{

// A register whose rows go in the load of their month (and year), as its file's generator reads them.
struct RegistroComPeriodo {
    const char16_t *arquivo;
    const char16_t *origem;   // FROM, the register's row under alias A
    const char16_t *entidade; // the column of the row's entity
    bool temAno;              // A.ANO: the exercise of the row
    const char16_t *resolver; // the register in the manual entries
    const char16_t *data = nullptr; // instead of A.MES and A.ANO, the date whose month and year are the row's
};

// clang-format off
const RegistroComPeriodo REGISTROS[] = {
    {u"RPPS_INVESTIMENTO.XML", u"TCEMT_INVEST A", u"A.ENTIDADE", false,
     u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.01 - Investimento"},
    {u"RPPS_POLITICA_ANUAL_INVEST.XML", u"TCEMT_RPPS_POL A", u"A.ENTIDADE", true,
     u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.04 - Politica Anual"},
    {u"RPPS_REL_AVALIACAO_INVEST.XML", u"TCEMT_RPPS_AVAL A", u"A.ENTIDADE", true,
     u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.05 - Relatório de Avaliação"},
    {u"RPPS_RESPONSAVEL_INVESTIMENTO.XML", u"TCEMT_RPPS_RESP A", u"A.ENTIDADE", true,
     u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.06 - Responsável pela Gestão"},
    {u"RPPS_RESERVAS_CONSTITUIDAS.XML", u"TCEMT_RPPS_RESERVA A", u"A.ENTIDADE", true,
     u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.07 - Reservas Constituidas"},
    {u"RPPS_TITULOS_PUBLICOS.XML", u"TCEMT_RPPS_TITULO A", u"A.ENTIDADE", true,
     u"LANÇTO MANUAL > 19.00 - RPPS (Titulos Públicos) > 19.01 - Titulos Públicos"},
    {u"RPPS_TITULOS_PUBL_CUSTODIANTE.XML",
     u"TCEMT_RPPS_TITULO_CUSTO A INNER JOIN TCEMT_RPPS_TITULO B ON B.CODIGO = A.CODIGOTITULO", u"B.ENTIDADE", true,
     u"LANÇTO MANUAL > 19.00 - RPPS (Titulos Públicos) > 19.02 - Custodiante"},
    {u"CONTROLE_INTERNO_NORMAS.XML", u"TCEMT_CINORMAS A", u"A.EMPRESA", true,
     u"LANÇTO MANUAL > 10.00 - Controle Interno > 10.02 Normas", u"A.DATA_CADASTRO"},
    {u"CONTROLE_INTERNO_PLANO.XML", u"TCEMT_CIPLANO A", u"A.EMPRESA", true,
     u"LANÇTO MANUAL > 10.00 - Controle Interno > 10.03 Plano"},
    {u"CONTROLE_INTERNO_SCI.XML", u"TCEMT_SCI A", u"A.EMPRESA", true,
     u"LANÇTO MANUAL > 10.00 - Controle Interno > 10.01 SCI"},
};
// clang-format on

// Log codes of the two warnings, the same in every file of the table.
constexpr int MES_SEM_CARGA = 90;
constexpr int ANO_SEM_CARGA = 91;

void avisar(ContextoGeracao &c, const RegistroComPeriodo &r, const QString &mes)
{
    MotorGeracao &m = c.motor();
    const QString arquivo = QString::fromUtf16(r.arquivo);
    const QString exercicio = c.parametros().ano();
    // Not in this load's list: the rows of the exercise under its month. In it: those of a later exercise.
    const bool naLista = cargasDoArquivoCadastrado(arquivo).contains(c.tipoCarga());
    if (naLista && !r.temAno)
        return;
    FragmentoSQL consulta;
    if (r.data) {
        // A date names a month of the monthly load only.
        if (c.tipoCarga() != CargaMensal)
            return;
        const QString data = QString::fromUtf16(r.data);
        consulta = {QStringLiteral("SELECT A.CODIGO, EXTRACT(YEAR FROM ") + data +
                        QStringLiteral(") AS ANO FROM ") + QString::fromUtf16(r.origem) +
                        QStringLiteral(" WHERE EXTRACT(MONTH FROM ") + data +
                        QStringLiteral(") = ? AND EXTRACT(YEAR FROM ") + data + QStringLiteral(") ") +
                        (naLista ? QStringLiteral("> ? ") : QStringLiteral("= ? ")),
                    {c.parametros().numeroMes(), c.parametros().numeroAno()}};
    } else {
        consulta = {QStringLiteral("SELECT A.CODIGO") + (r.temAno ? QStringLiteral(", A.ANO") : QString()) +
                        QStringLiteral(" FROM ") + QString::fromUtf16(r.origem) +
                        QStringLiteral(" WHERE A.MES = ? "),
                    {mes}};
        // The years are four-digit texts: a later one compares greater.
        if (r.temAno)
            consulta += FragmentoSQL{naLista ? QStringLiteral("AND A.ANO > ? ") : QStringLiteral("AND A.ANO = ? "),
                                     {exercicio}};
    }
    consulta += c.daEntidade(QString::fromUtf16(r.entidade));
    consulta += QStringLiteral("ORDER BY A.CODIGO");
    const TabelaMemoria linhas = ProvedorDados::consultar(m.banco(), consulta.texto, consulta.parametros);
    if (linhas.vazia())
        return;

    const QString resolver = QString::fromUtf16(r.resolver);
    const QString cadastro = resolver.section(QStringLiteral(" > "), -1);
    EstadoArquivo &estado = m.arquivoAtual();
    const QString anterior = estado.ArqXML;
    estado.ArqXML = arquivo;
    for (int i = 0; i < linhas.quantidade(); ++i) {
        const QString motivo =
            naLista ? motivoAnoForaDoExercicio(linhas.texto(i, QStringLiteral("ANO")).trimmed(),
                                               c.parametros().numeroAno())
                    : motivoMesSemCarga(arquivo, mes);
        estado.Advertencia = true;
        m.Log(QStringLiteral("O registro n.º %1 de \"%2\" não é enviado. ")
                      .arg(linhas.texto(i, QStringLiteral("CODIGO")).trimmed(), cadastro) +
                  motivo,
              resolver, i + 1, m.codigo(naLista ? ANO_SEM_CARGA : MES_SEM_CARGA, cadastro));
    }
    estado.ArqXML = anterior;
}

} // namespace

void avisarRegistrosForaDaCarga(ContextoGeracao &c)
{
    // The kinds whose period a register names: the planning load ("00"), the initial load ("99") and the
    // monthly load (its month).
    const int tipo = c.tipoCarga();
    if (tipo != PecasPlanejamento && tipo != CargaInicial && tipo != CargaMensal)
        return;
    const QString mes = tipo == CargaMensal ? c.parametros().mes() : mesDaCarga(tipo);
    for (const RegistroComPeriodo &r : REGISTROS)
        avisar(c, r, mes);
}

void registrarAvisoRegistrosForaDaCarga(RegistroGeradores &registro)
{
    registro.registrarAviso(QStringLiteral("REGISTROS_FORA_DA_CARGA"), avisarRegistrosForaDaCarga);
}
