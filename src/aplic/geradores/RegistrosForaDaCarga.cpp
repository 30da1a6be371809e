#include "RegistrosForaDaCarga.h"

#include "ContextoGeracao.h"
#include "MotorGeracao.h"
#include "PeriodosCarga.h"
#include "ProvedorDados.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"

namespace
{

// How a register keeps the period of a row, as its file's generator reads it.
enum class Forma {
    MesAno,      // A.MES and A.ANO
    SoMes,       // A.MES of any year
    MesBarraAno, // A.MESANO, "MM/AAAA"
    Data,        // the month and year of a date
    Exercicio,   // A.EXERCICIO alone: the row goes in every monthly load of its exercise
};

struct RegistroComPeriodo {
    const char16_t *arquivo;
    const char16_t *origem;   // FROM, the register's row under alias A
    const char16_t *entidade; // the column of the row's entity
    Forma forma;
    const char16_t *resolver;            // the register in the manual entries
    const char16_t *chave = u"A.CODIGO"; // what names the row in the warning
    const char16_t *nomeChave = u"n.º "; // said before it
    const char16_t *data = nullptr;      // Forma::Data: the date column
};

// clang-format off
const RegistroComPeriodo REGISTROS[] = {
    {u"BANCO_NAO_OFICIAL.XML", u"TCEMT_BCONOF A", u"A.EMPRESA", Forma::MesBarraAno,
     u"LANÇTO MANUAL > 03.00 - Banco não Oficial", u"A.CODIGO_BANCO", u"do banco "},
    {u"CONTROLE_INTERNO_NORMAS.XML", u"TCEMT_CINORMAS A", u"A.EMPRESA", Forma::Data,
     u"LANÇTO MANUAL > 10.00 - Controle Interno > 10.02 Normas", u"A.CODIGO", u"n.º ", u"A.DATA_CADASTRO"},
    {u"CONTROLE_INTERNO_PLANO.XML", u"TCEMT_CIPLANO A", u"A.EMPRESA", Forma::MesAno,
     u"LANÇTO MANUAL > 10.00 - Controle Interno > 10.03 Plano"},
    {u"CONTROLE_INTERNO_SCI.XML", u"TCEMT_SCI A", u"A.EMPRESA", Forma::MesAno,
     u"LANÇTO MANUAL > 10.00 - Controle Interno > 10.01 SCI"},
    {u"REMUNERACAO_RESPONSAVEL.XML", u"TCEMT_REMRESP A", u"A.EMPRESA", Forma::MesAno,
     u"LANÇTO MANUAL > 11.00 - Responsáveis > 11.02 - Remuneração"},
    {u"RPPS_INVESTIMENTO.XML", u"TCEMT_INVEST A", u"A.ENTIDADE", Forma::SoMes,
     u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.01 - Investimento"},
    {u"RPPS_PLANO_AMORTIZACAO.XML", u"TCEMT_RPPS_PLANO_AMORT A", u"A.EMPRESA", Forma::Data,
     u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.13 - Amortização", u"A.LEI", u"da lei ",
     u"A.DTLEI"},
    {u"RPPS_POLITICA_ANUAL_INVEST.XML", u"TCEMT_RPPS_POL A", u"A.ENTIDADE", Forma::MesAno,
     u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.04 - Politica Anual"},
    {u"RPPS_REL_AVALIACAO_INVEST.XML", u"TCEMT_RPPS_AVAL A", u"A.ENTIDADE", Forma::MesAno,
     u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.05 - Relatório de Avaliação"},
    {u"RPPS_RESPONSAVEL_INVESTIMENTO.XML", u"TCEMT_RPPS_RESP A", u"A.ENTIDADE", Forma::MesAno,
     u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.06 - Responsável pela Gestão"},
    {u"RPPS_RESERVAS_CONSTITUIDAS.XML", u"TCEMT_RPPS_RESERVA A", u"A.ENTIDADE", Forma::MesAno,
     u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.07 - Reservas Constituidas"},
    {u"RPPS_RESULTADO_ATUARIAL.XML", u"TCEMT_RPPS_RESULTADO_ATUARIAL A", u"A.EMPRESA", Forma::Exercicio,
     u"LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.12 - Resultado Atuarial", u"A.EXERCICIO",
     u"do exercício "},
    {u"RPPS_TITULOS_PUBLICOS.XML", u"TCEMT_RPPS_TITULO A", u"A.ENTIDADE", Forma::MesAno,
     u"LANÇTO MANUAL > 19.00 - RPPS (Titulos Públicos) > 19.01 - Titulos Públicos"},
    {u"RPPS_TITULOS_PUBL_CUSTODIANTE.XML",
     u"TCEMT_RPPS_TITULO_CUSTO A INNER JOIN TCEMT_RPPS_TITULO B ON B.CODIGO = A.CODIGOTITULO", u"B.ENTIDADE",
     Forma::MesAno, u"LANÇTO MANUAL > 19.00 - RPPS (Titulos Públicos) > 19.02 - Custodiante"},
};
// clang-format on

// Log codes of the two warnings, the same in every file of the table.
constexpr int MES_SEM_CARGA = 90;
constexpr int ANO_SEM_CARGA = 91;

QString texto(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// The rows of the register that the load takes by their month but does not send: not in the load's list,
// those of the exercise (naLista false); in it, those of a later exercise. Columns CHAVE and ANO. An empty
// text: none to look for.
FragmentoSQL consulta(const ContextoGeracao &c, const RegistroComPeriodo &r, const QString &mes, bool naLista)
{
    const QString exercicio = c.parametros().ano();
    // The years are four-digit texts: a later one compares greater.
    const QString ano = naLista ? QStringLiteral("> ? ") : QStringLiteral("= ? ");
    FragmentoSQL f;
    switch (r.forma) {
    case Forma::SoMes:
        // No year: only the month says whether the load takes the row.
        if (naLista)
            return {};
        f = {QStringLiteral("SELECT ") + texto(r.chave) +
                 QStringLiteral(" AS CHAVE, CAST(NULL AS VARCHAR(4)) AS ANO FROM ") + texto(r.origem) +
                 QStringLiteral(" WHERE A.MES = ? "),
             {mes}};
        break;
    case Forma::MesAno:
        f = {QStringLiteral("SELECT ") + texto(r.chave) + QStringLiteral(" AS CHAVE, A.ANO FROM ") +
                 texto(r.origem) + QStringLiteral(" WHERE A.MES = ? AND A.ANO ") + ano,
             {mes, exercicio}};
        break;
    case Forma::MesBarraAno:
        f = {QStringLiteral("SELECT ") + texto(r.chave) +
                 QStringLiteral(" AS CHAVE, SUBSTRING(A.MESANO FROM 4 FOR 4) AS ANO FROM ") +
                 texto(r.origem) +
                 QStringLiteral(" WHERE SUBSTRING(A.MESANO FROM 1 FOR 2) = ? AND SUBSTRING(A.MESANO FROM 4 "
                                "FOR 4) ") +
                 ano,
             {mes, exercicio}};
        break;
    case Forma::Data: {
        // A date names a month of the monthly load only.
        if (c.tipoCarga() != CargaMensal)
            return {};
        const QString data = texto(r.data);
        f = {QStringLiteral("SELECT ") + texto(r.chave) + QStringLiteral(" AS CHAVE, EXTRACT(YEAR FROM ") +
                 data + QStringLiteral(") AS ANO FROM ") + texto(r.origem) +
                 QStringLiteral(" WHERE EXTRACT(MONTH FROM ") + data +
                 QStringLiteral(") = ? AND EXTRACT(YEAR FROM ") + data + QStringLiteral(") ") + ano,
             {c.parametros().numeroMes(), c.parametros().numeroAno()}};
        break;
    }
    case Forma::Exercicio:
        // No month: only a later exercise keeps the row from a monthly load (an earlier one's result stays
        // in the database as the history the register shows).
        if (!naLista)
            return {};
        f = {QStringLiteral("SELECT ") + texto(r.chave) +
                 QStringLiteral(" AS CHAVE, CAST(A.EXERCICIO AS VARCHAR(4)) AS ANO FROM ") + texto(r.origem) +
                 QStringLiteral(" WHERE A.EXERCICIO > ? "),
             {c.parametros().numeroAno()}};
        break;
    }
    return f + c.daEntidade(texto(r.entidade)) + QStringLiteral("ORDER BY 1");
}

void avisar(ContextoGeracao &c, const RegistroComPeriodo &r, const QString &mes)
{
    MotorGeracao &m = c.motor();
    const QString arquivo = texto(r.arquivo);
    const bool naLista = cargasDoArquivoCadastrado(arquivo).contains(c.tipoCarga());
    const FragmentoSQL f = consulta(c, r, mes, naLista);
    if (f.texto.isEmpty())
        return;
    const TabelaMemoria linhas = ProvedorDados::consultar(m.banco(), f.texto, f.parametros);
    if (linhas.vazia())
        return;

    const QString resolver = texto(r.resolver);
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
        m.Log(QStringLiteral("O registro %1%2 de \"%3\" não é enviado. ")
                      .arg(texto(r.nomeChave), linhas.texto(i, QStringLiteral("CHAVE")).trimmed(), cadastro) +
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
