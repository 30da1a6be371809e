#include "UdmArqs.h"

#include "BaseDados.h"
#include "DadosAplic2017.h"
#include "Decimal.h"
#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "GravadorConsultas.h"
#include "MotorGeracao.h"
#include "PastaReferencia.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"

#include <QDate>

namespace
{

// The file name without ".XML".
QString nomeCurto(const QString &arquivo)
{
    return arquivo.endsWith(QLatin1String(".XML"), Qt::CaseInsensitive) ? arquivo.left(arquivo.size() - 4)
                                                                        : arquivo;
}

// The value of a packet column of the last row; Boolean columns may come as texts from other producers.
bool verdadeiro(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString t = v.toString().trimmed().toUpper();
    return t == QLatin1String("TRUE") || t == QLatin1String("1") || t == QLatin1String("S");
}

} // namespace

TdmArqs::TdmArqs(TDM &dm, TDMAplic2017 &dados, RegistroGeradores &registro)
    : m_dm(dm), m_dados(dados), m_registro(registro)
{
}

TdmArqs::~TdmArqs() = default;

QString TdmArqs::prefixoTipo(const QString &tipoArq)
{
    switch (tipoCargaPorTexto(tipoArq.trimmed())) {
    case PecasPlanejamento:
        return QStringLiteral("Pla-");
    case CargaInicial:
        return QStringLiteral("Ini-");
    case CargaMensal:
        return QStringLiteral("Mes-");
    case CargaEnvioImediato:
        return QStringLiteral("Ime-");
    default:
        return {};
    }
}

TabelaMemoria TdmArqs::montarPacote(const ParametrosLote &p, const RegistroGeradores &registro)
{
    const QString tipoArq = textoTipoCarga(p.tipoCarga);
    const QString prefixo = prefixoTipo(tipoArq);
    if (prefixo.isEmpty())
        throw ErroAplicacao(
            QStringLiteral("Tipo de carga %1 não é gerado em lote (use 0, 1, 2 ou 8).").arg(p.tipoCarga));

    QString dtemp;
    if (p.tipoCarga == CargaEnvioImediato) {
        const QDate d = QDate::fromString(p.dataTempestivo.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw ErroAplicacao(QStringLiteral("Informe a Data de Referência dos Tempestivos!!!"));
        dtemp = d.toString(QStringLiteral("dd.MM.yyyy"));
    }

    QStringList arquivosTipo;
    for (const GeradorRegistrado *g : registro.ordemLote(p.tipoCarga)) {
        const QString nome = nomeCurto(g->arquivo);
        if (!arquivosTipo.contains(nome))
            arquivosTipo.append(nome);
    }
    for (const QString &a : p.arquivos)
        if (!arquivosTipo.contains(nomeCurto(a.trimmed()), Qt::CaseInsensitive))
            throw ErroAplicacao(
                QStringLiteral("O arquivo %1 não faz parte da carga \"%2\".").arg(a.trimmed(), tipoArq));

    QList<DefCampo> campos{
        DefCampo::texto(QStringLiteral("TIPOARQ"), 60),  DefCampo::texto(QStringLiteral("ENTIDADE"), 10),
        DefCampo::texto(QStringLiteral("PATHXML"), 255), DefCampo::texto(QStringLiteral("DIA"), 2),
        DefCampo::texto(QStringLiteral("MES"), 2),       DefCampo::texto(QStringLiteral("ANO"), 4),
        DefCampo::texto(QStringLiteral("DTEMP"), 10)};
    for (const QString &nome : std::as_const(arquivosTipo)) {
        DefCampo c;
        c.nome = prefixo + nome;
        c.tipo = TipoCampo::Booleano;
        campos.append(c);
    }
    TabelaMemoria pacote(campos);
    QString pasta = p.pastaXml;
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('\\')) && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('\\');
    QVariantList valores{tipoArq, p.entidade, pasta, p.dia, p.mes, p.ano, dtemp};
    for (const QString &nome : std::as_const(arquivosTipo)) {
        bool pedido = p.arquivos.isEmpty();
        for (const QString &a : p.arquivos)
            if (nomeCurto(a.trimmed()).compare(nome, Qt::CaseInsensitive) == 0)
                pedido = true;
        valores.append(pedido);
    }
    pacote.acrescentar(valores);
    pacote.mesclarAlteracoes();
    return pacote;
}

void TdmArqs::Gera_arquivos(const TabelaMemoria &Dados)
{
    // 1. Every row in turn; the last one's values stay.
    auto texto = [&](int r, const char *campo) {
        return Dados.temCampo(QString::fromLatin1(campo)) ? Dados.texto(r, QString::fromLatin1(campo))
                                                          : QString();
    };
    QString tipoArq, entidade, pathXml, dia, mes, ano, dtemp;
    const int ultima = Dados.quantidade() - 1;
    for (int r = 0; r <= ultima; ++r) {
        tipoArq = texto(r, "TIPOARQ");
        entidade = texto(r, "ENTIDADE");
        pathXml = texto(r, "PATHXML");
        dia = texto(r, "DIA");
        mes = texto(r, "MES");
        ano = texto(r, "ANO");
        dtemp = texto(r, "DTEMP");
    }

    // 2.
    const QString prefixo = prefixoTipo(tipoArq);
    const int tipo = prefixo.isEmpty() ? -1 : tipoCargaPorTexto(tipoArq.trimmed());

    // The entity and the month reach every query: a packet whose entity is not a number, or whose
    // monthly load names no month 01 to 12, is refused before anything is written.
    if (const QString e = entidade.trimmed(); !e.isEmpty()) {
        bool ok = false;
        if (e.toInt(&ok) < 0 || !ok)
            throw ErroAplicacao(
                QStringLiteral("Entidade inválida no pacote de parâmetros: \"%1\".").arg(entidade));
    }
    if (tipo == CargaMensal) {
        bool ok = false;
        const int m = mes.trimmed().toInt(&ok);
        if (!ok || m < 1 || m > 12)
            throw ErroAplicacao(
                QStringLiteral("Mês inválido no pacote de parâmetros: \"%1\" (informe de 01 a 12).")
                    .arg(mes));
        mes = STRZERO(QString::number(m), 2);
    }

    // The procurement queries bind the sending date as a date: only a real one goes on.
    if (tipo == CargaEnvioImediato &&
        !QDate::fromString(dtemp.trimmed(), QStringLiteral("dd.MM.yyyy")).isValid())
        throw ErroAplicacao(QStringLiteral("Informe a Data de Referência dos Tempestivos!!!"));

    // Every file column the kind needs is there before anything is written: a packet that lacks one is
    // refused whole instead of leaving half a load in the folder.
    QList<ItemListaXML> itens;
    for (const GeradorRegistrado *g : m_registro.ordemLote(tipo)) {
        const QString nome = nomeCurto(g->arquivo);
        const QString coluna = prefixo + nome;
        if (!Dados.temCampo(coluna))
            throw ErroAplicacao(
                QStringLiteral("Campo '%1' não encontrado no pacote de parâmetros.").arg(coluna));
        itens.append({nome, ultima >= 0 && verdadeiro(Dados.valor(ultima, coluna)), true});
    }

    // The run's state from the packet; the per-entity options stay "N".
    m_ctx.TipoPasta = tipoArq;
    m_ctx.Entidade = entidade.trimmed().isEmpty() ? QStringLiteral("0") : entidade.trimmed();
    m_ctx.Caminho = pathXml;
    m_ctx.Pasta.clear();
    m_ctx.Dia = dia;
    m_ctx.Mes = mes;
    m_ctx.Ano = ano;
    m_ctx.AnoAtu = ano;
    m_ctx.DTemp = dtemp;
    m_ctx.Bimestre = ContextoGeracao::bimestreDoMes(mes);
    m_ctx.CheckXML = itens;
    m_ctx.CheckAssinatura = true;
    m_ctx.CkReg = false;
    m_ctx.CheckFazComErros = false;
    m_ctx.CodRECDeduz1 = QStringLiteral("9");
    m_ctx.CodRECDeduz2.clear();
    m_ctx.TipoContaCorrente = QStringLiteral("CONTAC");
    m_ctx.LicitacaoTIPO.clear();
    m_gerados.clear();

    if (!pathXml.isEmpty() && !SistemaArquivos::existePasta(pathXml) &&
        !SistemaArquivos::criarPastas(pathXml))
        throw ErroAplicacao(QStringLiteral("Não foi possível criar a pasta \"%1\".")
                                .arg(SistemaArquivos::caminhoReal(pathXml)));
    if (tipo >= 0)
        m_ctx.PathAplic = m_pastaReferencia ? m_pastaReferencia() : VerSeTemProgAplic();

    // 3. and 4.
    MotorGeracao motor(m_ctx, m_dados, m_dm.Conexao(), CdsLog, m_dm.CdsHash, *m_notificador,
                       PoliticaGeracao::semTela());
    motor.iniciarExecucao();

    // 5.
    for (const GeradorRegistrado *g : m_registro.ordemLote(tipo)) {
        if (const FuncaoGerador *f = m_registro.funcao(g->metodo); f && *f) {
            (*f)(m_ctx);
        } else {
            m_ctx.ArqXML = g->arquivo;
            motor.ProcedureVazia();
        }
    }

    // 6.
    if (GravadorConsultas *g = GravadorConsultas::instalado())
        g->fimArquivos();
    for (int r = 0; r < m_dm.CdsHash.quantidade(); ++r)
        m_gerados.append(m_dm.CdsHash.texto(r, 0).section(QLatin1Char(';'), 0, 0).trimmed());
    motor.FazHashArquivos();
}

QString Ret_MT(const QString &tipo, const QString &valor, int tamanho)
{
    // Amounts whose mark asks for more than two decimals (the quotas and unit prices of the pension fund's
    // investments and bonds) keep them, written as the form's run writes them: cut to two, they would lose
    // what the court asks for.
    if (tipo.trimmed().toUpper() != QLatin1String("VNA") || tamanho > 2)
        return Ret(tipo, valor, tamanho);
    const int casas = tamanho == 1 ? 1 : 2;
    const QString t = valor.trimmed();
    Decimal d(0);
    if (!t.isEmpty())
        d = Decimal::deTexto(t);
    return d.truncado(2).paraTexto(casas, QLatin1Char('.'));
}
