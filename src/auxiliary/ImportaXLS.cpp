#include "ImportaXLS.h"

#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "LeitorPlanilha.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"

#include <QDir>
#include <QStringList>

namespace
{

CampoReferencia campo(const char *nome, int largura, int coluna, int zeros = 0)
{
    return {QLatin1String(nome), largura, coluna, zeros};
}

const QList<CampoReferencia> CAMPOS_ESPECIFICACAO_RECURSO = {
    campo("EXERCICIO", 4, 1), campo("DRESP_CODIGO", 2, 2, 2), campo("DRESP_DESCRICAO", 250, 3),
    campo("DRESP_TIPO", 1, 4)};

const QList<CampoReferencia> CAMPOS_ESPECIFICACAO_RECEITA = {
    campo("ECTCE_CODIGO", 11, 0),    campo("ESPRC_CODIGO", 16, 2),     campo("ESPRC_TIPO_CONTA", 1, 4),
    campo("ESPRC_CONTA_PAI", 10, 5), campo("ESPRC_DESCRICAO", 250, 3), campo("ECTCE_EXERCICIO", 4, 1)};

// The fields of a unified packet: those of the reference packet, copied by name rather than taken from the
// sheet.
QList<CampoReferencia> porNome(QList<CampoReferencia> campos)
{
    for (CampoReferencia &c : campos)
        c.coluna = c.zeros = 0;
    return campos;
}

QList<DefCampo> definicoes(const QList<CampoReferencia> &campos)
{
    QList<DefCampo> r;
    for (const CampoReferencia &c : campos)
        r << DefCampo::texto(c.nome, c.largura);
    return r;
}

QString nadaGerado(const QString &motivo)
{
    return QStringLiteral("Nenhum arquivo foi gerado: ") + motivo;
}

ResultadoImportacao falha(const QString &mensagem)
{
    ResultadoImportacao r;
    r.mensagem = mensagem;
    return r;
}

// The packet's path in the folder: an existing file of the same name in another letter case is the one
// replaced.
QString caminhoNaPasta(const QString &pasta, const QString &arquivo)
{
    return SistemaArquivos::caminhoReal(QDir(SistemaArquivos::caminhoReal(pasta)).filePath(arquivo));
}

void avisar(const std::function<void(const QString &)> &f, const QString &texto)
{
    if (f)
        f(texto);
}

} // namespace

const QList<TabelaReferencia> &tabelasReferencia()
{
    static const QList<TabelaReferencia> tabelas = {
        {QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"),
         QStringLiteral("DESTINACAO_RECURSO"),
         {campo("EXERCICIO", 4, 1), campo("DESTREC_CODIGO", 6, 2, 6), campo("DESTREC_DESCRICAO", 250, 3)}},
        {QStringLiteral("DESTINACAO_RECURSO_IDUSO_2017.xlsx"),
         QStringLiteral("DESTINACAO_RECURSO_IDUSO"),
         {campo("EXERCICIO", 4, 1), campo("DRIDS_CODIGO", 1, 2), campo("DRIDS_DESCRICAO", 250, 3)}},
        {QStringLiteral("DESTINACAO_RECURSO_GRUPO_2017.xlsx"),
         QStringLiteral("DESTINACAO_RECURSO_GRUPO"),
         {campo("EXERCICIO", 4, 1), campo("DRGRP_CODIGO", 1, 2), campo("DRGRP_DESCRICAO", 250, 3)}},
        {QStringLiteral("DESTINACAO_RECURSO_ESPECIFIC_2017.xlsx"),
         QStringLiteral("DESTINACAO_RECURSO_ESPECIFIC"), CAMPOS_ESPECIFICACAO_RECURSO},
        {QStringLiteral("ESPECIFICACAO_RECURSO_2017.xlsx"), QStringLiteral("ESPECIFICACAO_RECURSO"),
         CAMPOS_ESPECIFICACAO_RECURSO},
        {QStringLiteral("ESPECIFICACAO_RECEITA_2017.xlsx"), QStringLiteral("ESPECIFICACAO_RECEITA"),
         CAMPOS_ESPECIFICACAO_RECEITA},
    };
    return tabelas;
}

const TabelaReferencia *tabelaDaPlanilha(const QString &planilha)
{
    for (const TabelaReferencia &t : tabelasReferencia())
        if (t.planilha == planilha)
            return &t;
    return nullptr;
}

const QList<Unificacao> &unificacoes()
{
    static const QList<Unificacao> lista = {
        {QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"),
         QStringLiteral("DESTINACAO_RECURSO"),
         {campo("EXERCICIO", 4, 0), campo("DESTREC_CODIGO", 6, 0), campo("DESTREC_DESCRICAO", 250, 0)}},
        {QStringLiteral("DESTINACAO_RECURSO_IDUSO_2017.xlsx"),
         QStringLiteral("DESTINACAO_RECURSO_IDUSO"),
         {campo("EXERCICIO", 4, 0), campo("DRIDS_CODIGO", 1, 0), campo("DRIDS_DESCRICAO", 250, 0)}},
        {QStringLiteral("DESTINACAO_RECURSO_GRUPO_2017.xlsx"),
         QStringLiteral("DESTINACAO_RECURSO_GRUPO"),
         {campo("EXERCICIO", 4, 0), campo("DRGRP_CODIGO", 1, 0), campo("DRGRP_DESCRICAO", 250, 0)}},
        {QStringLiteral("ESPECIFICACAO_RECEITA_2017.xlsx"), QStringLiteral("ESPECIFICACAO_RECEITA"),
         porNome(CAMPOS_ESPECIFICACAO_RECEITA), true},
    };
    return lista;
}

const Unificacao *unificacaoDaPlanilha(const QString &planilha)
{
    for (const Unificacao &u : unificacoes())
        if (u.planilha == planilha)
            return &u;
    return nullptr;
}

QString codigoReceitaUnificado(const QString &codigo)
{
    return QStringList{codigo.mid(0, 1), codigo.mid(1, 1), codigo.mid(2, 1), codigo.mid(3, 1),
                       codigo.mid(4, 2), codigo.mid(6, 2), codigo.mid(8, 2)}
        .join(QLatin1Char('.'));
}

ResultadoImportacao converterPlanilha(const QString &selecao, const QString &planilha, const QString &pasta,
                                      const AcompanhamentoImportacao &a)
{
    const QString arquivoPlanilha = SistemaArquivos::caminhoReal(planilha);
    if (planilha.trimmed().isEmpty() || !SistemaArquivos::existeArquivo(arquivoPlanilha))
        return falha(QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!"));
    const TabelaReferencia *tabela = tabelaDaPlanilha(selecao);
    if (!tabela)
        return falha(nadaGerado(
            QStringLiteral("\"%1\" não é uma das planilhas de referência conhecidas.").arg(selecao)));
    if (pasta.trimmed().isEmpty() || !SistemaArquivos::existePasta(pasta))
        return falha(nadaGerado(QStringLiteral("a pasta das tabelas de referência não foi encontrada.")));

    ResultadoImportacao r;
    try {
        const Planilha p = Planilha::ler(arquivoPlanilha);
        avisar(a.status, QStringLiteral("Inicio da ") + tabela->tabela + QStringLiteral("_2017"));
        if (a.total)
            a.total(p.linhas() + 1);
        TabelaMemoria t(definicoes(tabela->campos));
        t.nome = tabela->tabela;
        for (int linha = 2; linha <= p.linhas(); ++linha) {
            // The court's sheets end at the first row without a code; what follows is notes.
            if (p.celula(linha, 2).trimmed().isEmpty()) {
                avisar(a.barra, QString());
                break;
            }
            const int novo = t.acrescentar();
            for (const CampoReferencia &c : tabela->campos) {
                if (c.coluna == 0)
                    continue;
                const QString valor = p.celula(linha, c.coluna);
                t.definir(novo, c.nome, c.zeros > 0 ? STRZERO(valor.trimmed(), c.zeros) : valor);
            }
            avisar(a.barra, p.celula(linha, 2) + QStringLiteral(" - ") + p.celula(linha, 3));
            if (a.posicao)
                a.posicao(linha);
        }
        r.registros = t.quantidade();
        if (t.vazia())
            return falha(nadaGerado(QStringLiteral("a planilha \"%1\" não tem linhas de dados (a coluna 2 da "
                                                   "linha 2 está em branco).")
                                        .arg(QDir::toNativeSeparators(planilha))));
        t.mesclarAlteracoes();
        r.arquivo = caminhoNaPasta(pasta, tabela->arquivo());
        salvarPacote(t, r.arquivo, FormaPacote::XmlAnsi);
        avisar(a.status, QStringLiteral("Fim da ") + tabela->tabela + QStringLiteral("_2017"));
    } catch (const ErroAplicacao &e) {
        return falha(nadaGerado(e.mensagem()));
    }
    r.gravado = true;
    r.mensagem = QStringLiteral("Arquivos Gerados Com Sucesso!");
    return r;
}

ResultadoImportacao criarUnificado(const QString &selecao, const QString &pasta,
                                   const AcompanhamentoImportacao &a)
{
    const Unificacao *u = unificacaoDaPlanilha(selecao);
    if (!u)
        return falha(nadaGerado(QStringLiteral("\"%1\" não tem arquivo unificado.").arg(selecao)));
    avisar(a.status, QStringLiteral("INICIO DA ") + u->arquivo());

    TabelaMemoria unificada(definicoes(u->campos));
    unificada.nome = u->tabela;
    ResultadoImportacao r;
    try {
        for (const QString &ano : {QStringLiteral("2015"), QStringLiteral("2017")}) {
            const QString nome = u->tabela + QLatin1Char('_') + ano + QStringLiteral(".XML");
            const QString origem = caminhoNaPasta(pasta, nome);
            if (!SistemaArquivos::existeArquivo(origem))
                return falha(nadaGerado(QStringLiteral("o arquivo \"%1\" não foi encontrado em \"%2\".")
                                            .arg(nome, QDir::toNativeSeparators(pasta))));
            const TabelaMemoria t = lerPacote(origem);
            const bool reescrever = u->reescreverCodigoReceita && ano == QLatin1String("2017");
            for (int linha = 0; linha < t.quantidade(); ++linha) {
                const int novo = unificada.acrescentar();
                for (const CampoReferencia &c : u->campos) {
                    if (!t.temCampo(c.nome))
                        continue;
                    const QVariant valor = t.valor(linha, c.nome);
                    if (reescrever && c.nome == QLatin1String("ESPRC_CODIGO"))
                        unificada.definir(novo, c.nome, codigoReceitaUnificado(valor.toString()));
                    else
                        unificada.definir(novo, c.nome, valor);
                }
            }
        }
        unificada.mesclarAlteracoes();
        r.arquivo = caminhoNaPasta(pasta, u->arquivo());
        salvarPacote(unificada, r.arquivo, FormaPacote::XmlAnsi);
    } catch (const ErroAplicacao &e) {
        return falha(nadaGerado(e.mensagem()));
    }
    r.registros = unificada.quantidade();
    r.gravado = true;
    r.mensagem = QStringLiteral("Processo Efetuado !");
    return r;
}
