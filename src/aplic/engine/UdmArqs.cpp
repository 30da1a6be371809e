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
#include "TabelasReferencia.h"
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

// The output folder that cannot be made, or written in when it exists, with the system's reason.
ErroAplicacao erroPastaSaida(const QString &pasta, const QString &motivo)
{
    const QString texto = SistemaArquivos::existePasta(pasta)
                              ? QStringLiteral("Não foi possível gravar na pasta \"%1\".\r%2")
                              : QStringLiteral("Não foi possível criar a pasta \"%1\".\r%2");
    return ErroAplicacao(texto.arg(SistemaArquivos::caminhoReal(pasta), motivo));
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

QList<ItemListaXML> TdmArqs::itensPedidos(const ParametrosLote &p) const
{
    const int tipo = p.carga.tipoCarga();
    if (!tipoCargaEmLote(tipo))
        throw ErroAplicacao(
            QStringLiteral("Tipo de carga %1 não é gerado em lote (use 0, 1, 2 ou 8).").arg(tipo));
    QList<ItemListaXML> itens;
    QStringList nomes;
    for (const GeradorRegistrado *g : m_registro.ordemLote(tipo)) {
        const QString nome = nomeCurto(g->arquivo);
        bool pedido = p.arquivos.isEmpty();
        for (const QString &a : p.arquivos)
            if (nomeCurto(a.trimmed()).compare(nome, Qt::CaseInsensitive) == 0)
                pedido = true;
        itens.append({nome, pedido, true});
        nomes.append(nome);
    }
    for (const QString &a : p.arquivos)
        if (!nomes.contains(nomeCurto(a.trimmed()), Qt::CaseInsensitive))
            throw ErroAplicacao(QStringLiteral("O arquivo %1 não faz parte da carga \"%2\".")
                                    .arg(a.trimmed(), p.carga.textoTipo()));
    return itens;
}

TabelaMemoria TdmArqs::montarPacote(const ParametrosLote &p, const RegistroGeradores &registro)
{
    const ParametrosCarga &carga = p.carga;
    const QString prefixo = prefixoTipo(carga.textoTipo());
    if (prefixo.isEmpty())
        throw ErroAplicacao(QStringLiteral("Tipo de carga %1 não é gerado em lote (use 0, 1, 2 ou 8).")
                                .arg(carga.tipoCarga()));

    QStringList arquivosTipo;
    for (const GeradorRegistrado *g : registro.ordemLote(carga.tipoCarga())) {
        const QString nome = nomeCurto(g->arquivo);
        if (!arquivosTipo.contains(nome))
            arquivosTipo.append(nome);
    }
    for (const QString &a : p.arquivos)
        if (!arquivosTipo.contains(nomeCurto(a.trimmed()), Qt::CaseInsensitive))
            throw ErroAplicacao(QStringLiteral("O arquivo %1 não faz parte da carga \"%2\".")
                                    .arg(a.trimmed(), carga.textoTipo()));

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
    QString pasta = carga.pastaSaida();
    if (!pasta.endsWith(QLatin1Char('\\')) && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('\\');
    QVariantList valores{carga.textoTipo(),
                         QString::number(carga.entidade()),
                         pasta,
                         carga.dia(),
                         carga.mes(),
                         carga.ano(),
                         carga.dataTempestivo()};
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

namespace
{

// The load's parameters of a parameter packet. Every row is read in turn and the last one's values stay;
// an entity that is not a number, or a monthly load that names no month 01 to 12, is refused before
// anything is written.
ParametrosCarga parametrosDoPacote(const TabelaMemoria &Dados)
{
    auto texto = [&](int r, const char *campo) {
        return Dados.temCampo(QString::fromLatin1(campo)) ? Dados.texto(r, QString::fromLatin1(campo))
                                                          : QString();
    };
    QString tipoArq, entidade, pathXml, mes, ano, dtemp;
    for (int r = 0; r < Dados.quantidade(); ++r) {
        tipoArq = texto(r, "TIPOARQ");
        entidade = texto(r, "ENTIDADE");
        pathXml = texto(r, "PATHXML");
        mes = texto(r, "MES");
        ano = texto(r, "ANO");
        dtemp = texto(r, "DTEMP");
    }

    ParametrosCarga::Pedido pedido;
    pedido.tipoCarga = TdmArqs::prefixoTipo(tipoArq).isEmpty() ? -1 : tipoCargaPorTexto(tipoArq.trimmed());
    if (!tipoCargaEmLote(pedido.tipoCarga))
        throw ErroAplicacao(
            QStringLiteral("Tipo de carga inválido no pacote de parâmetros: \"%1\".").arg(tipoArq));
    if (const QString e = entidade.trimmed(); !e.isEmpty()) {
        bool ok = false;
        pedido.entidade = e.toInt(&ok);
        if (pedido.entidade < 0 || !ok)
            throw ErroAplicacao(
                QStringLiteral("Entidade inválida no pacote de parâmetros: \"%1\".").arg(entidade));
    }
    if (pedido.tipoCarga == CargaMensal) {
        bool ok = false;
        pedido.mes = mes.trimmed().toInt(&ok);
        if (!ok || pedido.mes < 1 || pedido.mes > 12)
            throw ErroAplicacao(
                QStringLiteral("Mês inválido no pacote de parâmetros: \"%1\" (informe de 01 a 12).")
                    .arg(mes));
    }
    {
        bool ok = false;
        pedido.ano = ano.trimmed().toInt(&ok);
        if (!ok || ano.trimmed().size() != 4)
            throw ErroAplicacao(QStringLiteral("Ano inválido no pacote de parâmetros: \"%1\".").arg(ano));
    }
    pedido.dataTempestivo = QDate::fromString(dtemp.trimmed(), QStringLiteral("dd.MM.yyyy"));
    pedido.pastaSaida = pathXml;
    return ParametrosCarga::criar(pedido);
}

} // namespace

void TdmArqs::Gera_arquivos(const TabelaMemoria &Dados)
{
    const ParametrosCarga parametros = parametrosDoPacote(Dados);
    const QString prefixo = prefixoTipo(parametros.textoTipo());

    // Every file column the kind needs is there before anything is written: a packet that lacks one is
    // refused whole instead of leaving half a load in the folder. The last row's ticks count.
    const int ultima = Dados.quantidade() - 1;
    QList<ItemListaXML> itens;
    for (const GeradorRegistrado *g : m_registro.ordemLote(parametros.tipoCarga())) {
        const QString nome = nomeCurto(g->arquivo);
        const QString coluna = prefixo + nome;
        if (!Dados.temCampo(coluna))
            throw ErroAplicacao(
                QStringLiteral("Campo '%1' não encontrado no pacote de parâmetros.").arg(coluna));
        itens.append({nome, ultima >= 0 && verdadeiro(Dados.valor(ultima, coluna)), true});
    }
    CargaAceita aceita = verificado(parametros, std::move(itens));
    executar(parametros, aceita);
}

void TdmArqs::gerar(const ParametrosLote &p)
{
    CargaAceita aceita = verificar(p);
    executar(p.carga, aceita);
}

void TdmArqs::gerar(const ParametrosLote &p, CargaAceita &aceita)
{
    executar(p.carga, aceita);
}

TdmArqs::CargaAceita TdmArqs::verificar(const ParametrosLote &p)
{
    return verificado(p.carga, itensPedidos(p));
}

void TdmArqs::arrumar(CargaAceita &aceita)
{
    if (aceita.arrumada)
        return;
    aceita.arrumada = true;
    if (!m_pastaReferencia)
        arrumarPastaReferencia();
}

TdmArqs::CargaAceita TdmArqs::verificado(const ParametrosCarga &carga, QList<ItemListaXML> itens)
{
    CargaAceita r;
    r.itens = std::move(itens);
    r.pastaReferencia = m_pastaReferencia ? m_pastaReferencia() : localizarPastaReferencia();
    TabelasReferencia::verificarPastaDaCarga(r.pastaReferencia);
    const QString pasta = carga.pastaSaida();
    QString motivo;
    if (!SistemaArquivos::podeCriarPastas(pasta, &motivo))
        throw erroPastaSaida(pasta, motivo);
    return r;
}

void TdmArqs::executar(const ParametrosCarga &parametros, CargaAceita &aceita)
{
    arrumar(aceita);
    const QList<ItemListaXML> &itens = aceita.itens;
    // The run's state; the per-entity options stay "N".
    m_ctx.definirParametros(parametros);
    OpcoesCarga opcoes;
    opcoes.AnoAtu = parametros.ano();
    opcoes.CheckAssinatura = true;
    opcoes.CkReg = false;
    opcoes.CheckFazComErros = false;
    m_ctx.CheckXML = itens;
    m_ctx.LicitacaoTIPO.clear();
    m_gerados.clear();
    m_pastaCarga.clear();

    const QString pasta = parametros.pastaSaida();
    QString motivo;
    if (!SistemaArquivos::existePasta(pasta) && !SistemaArquivos::criarPastas(pasta, &motivo))
        throw erroPastaSaida(pasta, motivo);
    opcoes.PathAplic = aceita.pastaReferencia;
    m_ctx.definirOpcoes(opcoes);

    // The run's engine, over the module's log and the data module's MD5 list, both emptied.
    MotorGeracao motor(m_ctx, m_dados, m_dm.Conexao(), CdsLog, m_dm.CdsHash, *m_notificador,
                       PoliticaGeracao::semTela());
    motor.iniciarExecucao();

    // The checks of the whole load, then the generators of the kind in the headless order; a file without a
    // generator only advances.
    for (const FuncaoGerador *aviso : m_registro.avisos())
        (*aviso)(m_ctx);
    for (const GeradorRegistrado *g : m_registro.ordemLote(parametros.tipoCarga())) {
        if (const FuncaoGerador *f = m_registro.funcao(g->metodo); f && *f) {
            (*f)(m_ctx);
        } else {
            motor.pularArquivo(g->arquivo);
        }
    }

    // The files written, as the MD5 rows name them, then the MD5 list. A stopped run writes none: the files
    // written before the stop stay, but the load is not whole and nothing may vouch for the folder (the list
    // of an earlier run went when the first file was written).
    if (GravadorConsultas *g = GravadorConsultas::instalado())
        g->fimArquivos();
    for (int r = 0; r < m_dm.CdsHash.quantidade(); ++r)
        m_gerados.append(m_dm.CdsHash.texto(r, 0).section(QLatin1Char(';'), 0, 0).trimmed());
    if (!m_ctx.Parar)
        motor.FazHashArquivos();
    m_pastaCarga = motor.pastaCarga();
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
