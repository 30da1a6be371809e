#include "PastaReferencia.h"

#include "AvisoAplicacao.h"
#include "CaminhoDB.h"
#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"
#include "TabelaMemoria.h"

#include <QDir>
#include <QFileInfo>

namespace
{

const QString LOCAL_APLIC = QStringLiteral("LOCAL_APLIC");
using TitulosMensagem::ATENCAO;

// LOCAL_APLIC of the first row; an empty file has no folder.
QString localAplic(const TabelaMemoria &parametros)
{
    const int campo = parametros.campoObrigatorio(LOCAL_APLIC);
    return parametros.vazia() ? QString() : parametros.texto(0, campo);
}

// The general configuration writes the parameter file whole: the remedy for one missing or damaged.
const QString REMEDIO_PARAMETROS = QStringLiteral(
    "Entre em Configurações > Gerais e informe o local da pasta dos arquivos padrões do Aplic (a "
    "pasta \"MT\" dentro da pasta do TOLVEX).");

// A parameter file (PARAM_TCEMT_PCASP.XML, or the older PARAM_TCEMT.XML) read whole. One cut short by a copy
// that stopped, or written over, is refused with what to do first and the reader's words after.
TabelaMemoria lerParametrosAplic(const QString &arquivo)
{
    try {
        return lerPacote(arquivo);
    } catch (const PacoteDanificado &e) {
        throw AvisoAplicacao(
            QStringLiteral("O arquivo de configurações do Aplic \"%1\" está danificado ou "
                           "incompleto e não pôde ser lido.\r%2 Ao confirmar, o arquivo de "
                           "configurações é gravado de novo.\r\r%3")
                .arg(SistemaArquivos::caminhoExibido(arquivo), REMEDIO_PARAMETROS, e.mensagem()));
    }
}

} // namespace

const QStringList &arquivosReferenciaObsoletos()
{
    static const QStringList arquivos = {
        QStringLiteral("BENEFICIO_ESPECIE.XML"),          QStringLiteral("BENEFICIO_TIPO_DESCONTO.XML"),
        QStringLiteral("BENEFICIO_TIPO_DOC_REVISAO.XML"), QStringLiteral("CARGO_NATUREZA.XML"),
        QStringLiteral("CONCURSO_TIPO_DOCUMENTO.XML"),    QStringLiteral("PESSOAL_TIPO_DOCUMENTO.XML"),
        QStringLiteral("SITUACAO_CONCURSO.XML"),          QStringLiteral("TIPO_ALTERACAO_CARGO.XML"),
        QStringLiteral("TIPO_ALTERACAO_PCCS.XML"),        QStringLiteral("TIPO_ATO_PESSOAL.XML"),
        QStringLiteral("TIPO_CARGO_CONTRIBUICAO.XML"),    QStringLiteral("TIPO_DOCUMENTO_ATO_PESSOAL.XML"),
    };
    return arquivos;
}

namespace
{

// A LOCAL_APLIC that names a folder of Windows by its drive (C:\VORN_8\TOLVEX\MT).
bool unidadeWindows(const QString &local)
{
    return local.size() >= 2 && local.at(0).isLetter() && local.at(1) == u':' &&
           (local.size() == 2 || local.at(2) == u'\\' || local.at(2) == u'/');
}

// The folder LOCAL_APLIC names. A relative one is taken in the program's folder, beside the parameter file
// that names it, never in the process's current folder: what a run reads, and what the start-up writes to
// the database from it, must not depend on where the program was started from. A blank value names no
// folder; an absolute folder and a Windows drive's (no folder of this system, kept so that the refusal
// shows what the file says) stay as written.
QString pastaDoLocal(const QString &local)
{
    if (local.trimmed().isEmpty())
        return {};
    const QString mapeado = SistemaArquivos::mapearSeparadores(local);
    if (mapeado.startsWith(u'/') || unidadeWindows(local))
        return local;
    return QDir::cleanPath(SistemaArquivos::pastaPrograma() + mapeado) + u'/';
}

enum class Alteracoes { Fazer, Adiar };

// What a search of the reference folder found: the folder (empty when there is none) and whether the older
// parameter file was copied to the current one in its place.
struct Procura {
    QString pasta;
    bool copiouAntigo = false;
};

// VerSeTemProgAplic; with Alteracoes::Adiar the same search changing nothing on disk, where only
// PARAM_TCEMT.XML reads as the copy that the changes would make of it.
Procura procurarPasta(Alteracoes alteracoes)
{
    using namespace SistemaArquivos;
    const bool alterar = alteracoes == Alteracoes::Fazer;
    const QString programa = pastaPrograma();
    const QString parametros = juntar(programa, ARQUIVO_PARAMETROS_APLIC);
    const QString antigo = juntar(programa, ARQUIVO_PARAMETROS_ANTIGO);

    QString arquivo;
    if (existeArquivo(parametros)) {
        arquivo = caminhoReal(parametros);
    } else if (existeArquivo(antigo)) {
        if (alterar) {
            salvarPacote(lerParametrosAplic(caminhoReal(antigo)), parametros, FormaPacote::Binario);
            return {QString(), true}; // the next call reads the new file
        }
        arquivo = caminhoReal(antigo);
    } else {
        notificador().mensagem(
            QStringLiteral(
                "Arquivo de Configurações do Aplic não encontrado!!!\rEntre em Configurações > Gerais e "
                "informe o local da pasta dos arquivos padrões!!!\r\rObs.: Verifique tambem se tem a "
                "pasta \"MT\" dentro da Pasta do TOLVEX do Sistema VORN."),
            TipoMensagem::Aviso, ATENCAO);
        return {};
    }

    TabelaMemoria cds = lerParametrosAplic(arquivo);
    QString pasta = localAplic(cds);
    // A settings file may still name a folder of its own for the tables (APLIC_XML); they come with
    // TOLVEX, and the file is corrected once so the next start reads the new place directly.
    if (pasta.right(10) == QLatin1String("APLIC_XML\\")) {
        pasta = CaminhoDB(QStringLiteral("TD")) + QStringLiteral("MT\\");
        if (alterar) {
            cds.definir(0, LOCAL_APLIC, pasta);
            cds.mesclarAlteracoes();
            salvarPacote(cds, arquivo, FormaPacote::Binario);
        }
    } else {
        pasta = pastaDoLocal(pasta);
    }
    if (!existePasta(pasta)) {
        notificador().mensagem(
            QStringLiteral(
                "Arquivos padrões do Aplic não encontrado!!!\rExecute o Instalador de Auxiliares do "
                "Sistema!!!\r\rObs.: Verifique tambem se tem a pasta \"MT\" dentro da Pasta do "
                "TOLVEX do Sistema VORN."),
            TipoMensagem::Aviso, ATENCAO);
        return {};
    }

    if (alterar) {
        for (const QString &obsoleto : arquivosReferenciaObsoletos()) {
            const QString caminho = juntar(pasta, obsoleto);
            if (existeArquivo(caminho))
                ApagaArquivos(caminhoReal(caminho));
        }
    }
    return {pasta};
}

} // namespace

QString VerSeTemProgAplic()
{
    return procurarPasta(Alteracoes::Fazer).pasta;
}

QString localizarPastaReferencia()
{
    return procurarPasta(Alteracoes::Adiar).pasta;
}

void arrumarPastaReferencia()
{
    // A copy of the older file is corrected and its folder cleared by the search that reads it.
    if (procurarPasta(Alteracoes::Fazer).copiouAntigo)
        procurarPasta(Alteracoes::Fazer);
}

QString pastaReferenciaGuardada()
{
    using namespace SistemaArquivos;
    const QString arquivo = juntar(pastaPrograma(), ARQUIVO_PARAMETROS_APLIC);
    const QString &remedio = REMEDIO_PARAMETROS;
    if (!existeArquivo(arquivo))
        throw AvisoAplicacao(
            QStringLiteral("O arquivo de configurações do Aplic \"%1\" não foi encontrado.\r%2")
                .arg(caminhoExibido(arquivo), remedio));
    try {
        const TabelaMemoria parametros = lerParametrosAplic(caminhoReal(arquivo));
        return parametros.indiceCampo(LOCAL_APLIC) < 0 ? QString() : pastaDoLocal(localAplic(parametros));
    } catch (const AvisoAplicacao &) {
        throw; // damaged: said already, with the remedy first
    } catch (const ErroAplicacao &e) {
        throw AvisoAplicacao(QStringLiteral("O arquivo de configurações do Aplic não pôde ser lido: %1\r%2")
                                 .arg(e.mensagem(), remedio));
    }
}

QString mensagemTabelaReferenciaAusente(const QString &pasta, const QString &arquivo)
{
    const QString tabela = QFileInfo(arquivo).completeBaseName().toUpper();
    const QString onde = pasta.trimmed().isEmpty()
                             ? QStringLiteral("A pasta das tabelas de referência do TCE-MT não está definida "
                                              "(Configuração Geral).")
                             : QStringLiteral("Pasta: \"%1\".").arg(SistemaArquivos::caminhoExibido(pasta));
    return QStringLiteral("A tabela de referência \"%1\" (arquivo %2) não foi encontrada.\r%3\r\r"
                          "Instale os arquivos auxiliares do TCE-MT nessa pasta ou converta a planilha da "
                          "tabela com \"Importar XLS\".")
        .arg(tabela, arquivo, onde);
}

TabelaMemoria lerTabelaReferencia(const QString &pasta, const QString &arquivo)
{
    const QString caminho = SistemaArquivos::caminhoReal(SistemaArquivos::juntar(pasta, arquivo));
    if (pasta.trimmed().isEmpty() || !SistemaArquivos::existeArquivo(caminho))
        throw AvisoAplicacao(mensagemTabelaReferenciaAusente(pasta, arquivo));
    try {
        return lerPacote(caminho);
    } catch (const PacoteDanificado &e) {
        // Cut short by a copy that stopped, or written over: only the installer's copy will do.
        throw AvisoAplicacao(
            QStringLiteral(
                "A tabela de referência \"%1\" (arquivo %2) está danificada ou incompleta e não pôde "
                "ser lida.\rPasta: \"%3\".\r\rExecute o Instalador de Auxiliares do Sistema para "
                "instalar de novo os arquivos auxiliares do TCE-MT nessa pasta.\r\r%4")
                .arg(QFileInfo(arquivo).completeBaseName().toUpper(), arquivo,
                     SistemaArquivos::caminhoExibido(pasta), e.mensagem()));
    }
}
