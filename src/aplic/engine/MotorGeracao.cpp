/*
 * Runs the generation of a load's XML files one after another: each is named, looked up in the
 * ticked list, filled from database rows, written, and entered in the MD5 table and the file list.
 * Control passes from CRIAR_ARQ to a query step, then to a walk in which Incrementar moves
 * CdsGeral forward, and ends in Fecha_arq. These steps share m_arquivo, the current file's name,
 * folder and error state, so the engine handles one file at a time. iniciarExecucao belongs before
 * the first file and FazHashArquivos after the last. Screen updates and stop requests go through
 * the notifier.
 */
#include "MotorGeracao.h"

#include "UdmArqs.h"

#include "BaseDados.h"
#include "CaracteresXml.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "Funcoes.h"
#include "GravadorConsultas.h"
#include "MemoriaLiberada.h"
#include "PacoteDados.h"
#include "ProvedorDados.h"
#include "SistemaArquivos.h"
#include "TemporariosPacote.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include <utility>

namespace
{

// CRIAR_ARQ leaves the old copy of this file on disk whatever the policy; whether it is then kept
// or replaced is settled in Fecha_arq by preservaJustificativa.
const QString JUSTIFICATIVA = QStringLiteral("JUSTIFICATIVA_NAO_ENVIO_DOC.XML");

// Remarks an item of the file list may carry after the file name.
const char *const OBSERVACOES[] = {" (Novo 2015)", " (Novo 2017)", " (Folha Pagto.)", " (Vetado)"};

} // namespace

// The helpers receive references to m_arquivo and m_log, so those two members must stay declared
// before them in the class: members are built in declaration order, not in the order of this list.
// m_lei gets lambdas instead of values because the current row changes with every step of the walk
// and has to be read at the time of the check.
MotorGeracao::MotorGeracao(ContextoGeracao &ctx, TDMAplic2017 &dados, const QSqlDatabase &banco,
                           TabelaMemoria &tabelaLog, TabelaMemoria &tabelaHash,
                           NotificadorGeracao &notificador, const PoliticaGeracao &politica)
    : m_ctx(ctx), m_dados(dados), m_banco(banco), m_hash(tabelaHash), m_notificador(notificador),
      m_politica(politica), m_log(ctx, m_arquivo, tabelaLog, notificador, m_politica), m_referencias(ctx),
      m_chaves(ctx, m_arquivo, dados, m_log, m_politica),
      m_lei(
          ctx, m_arquivo, m_log, m_politica, [this] { return m_banco; }, [this] { return registroAtual(); }),
      m_aditivos(ctx, m_arquivo, dados.CdsGeral, m_log, m_politica)
{
    m_ctx.m_motor = this;
    // Long stretches of logging also let the window breathe: the log calls back into the same
    // throttled pump that the row walk uses.
    m_log.definirBombeamento([this] { processarEventos(); });
}

MotorGeracao::MotorGeracao(ContextoGeracao &ctx, TDMAplic2017 &dados, TDM &dm,
                           NotificadorGeracao &notificador, const PoliticaGeracao &politica)
    : MotorGeracao(ctx, dados, dm.Conexao(), dm.CdsLog, dm.CdsHash, notificador, politica)
{
}

MotorGeracao::~MotorGeracao()
{
    // Another engine may have been bound to the same context since; its pointer must survive the
    // destruction of this one.
    if (m_ctx.m_motor == this)
        m_ctx.m_motor = nullptr;
}

// ---- run ------------------------------------------------------------------------------------------------

QString MotorGeracao::caminhoExibido(const QString &nome) const
{
    return SistemaArquivos::caminhoExibido(pastaCarga() + nome);
}

void MotorGeracao::marcarLinhaAtual(ImagemEstado imagem)
{
    // Before the first file of a run m_ilst is -1, so a failure that early has no row to mark and
    // the call does nothing.
    if (m_ilst < 0 || m_ilst >= m_lstArqs.size())
        return;
    m_lstArqs[m_ilst].imagem = imagem;
    if (m_politica.mostraTela)
        m_notificador.linhaAtualizada(m_ilst, m_lstArqs[m_ilst]);
}

void MotorGeracao::iniciarExecucao()
{
    m_log.reiniciar();
    if (m_ctx.opcoes().CheckAssinatura)
        m_hash.definirCampos(TDM::camposHash());
    m_lstArqs.clear();
    // Goes together with clearing the list: an index kept from the previous run would point at a
    // row that no longer exists.
    m_ilst = -1;
    m_ctx.Parar = false;
    m_arquivo.ComErros = false;
    m_arquivo.VarChavePrimaria.clear();
    m_progParcial = {};
    m_progTotal = {};
    m_referencias.limpar();
    m_chaves.limpar();
    m_lei.limpar();
    // The throttle, the cleaned folders and the deleted lists are all facts about one run. Kept
    // over, the last two would make a second run skip its folder cleaning and leave the earlier
    // MD5 list in place while files are being replaced.
    m_limitador.reiniciar();
    m_pastasSemTemporarios.clear();
    m_listasApagadas.clear();
    if (m_politica.mostraTela)
        m_notificador.listaLimpa();
}

// ---- window events --------------------------------------------------------------------------------------

void MotorGeracao::mostrarParcial()
{
    if (m_politica.mostraTela)
        m_notificador.progressoParcial(m_progParcial);
}

void MotorGeracao::mostrarTotal()
{
    if (m_politica.mostraTela)
        m_notificador.progressoTotal(m_progTotal);
}

void MotorGeracao::avancarTotal()
{
    ++m_progTotal.posicao;
    mostrarTotal();
}

void MotorGeracao::iniciarProgresso(int maximo)
{
    // The pair is {maximum, position}.
    m_progTotal = {maximo, 0};
    m_progParcial = {0, 0};
    mostrarTotal();
    mostrarParcial();
}

void MotorGeracao::iniciarProgressoParcial(int maximo)
{
    m_progParcial = {maximo, 0};
    mostrarParcial();
}

void MotorGeracao::processarEventos()
{
    // When the throttle holds the call back, nothing below happens, the stop request included.
    // Callers can therefore call this for every row at little cost, but must not count on each
    // call refreshing the screen.
    if (!m_limitador.liberar())
        return;
    mostrarParcial();
    mostrarTotal();
    m_notificador.processarEventos();
    // The flag is raised here and not lowered when the request goes away; iniciarExecucao clears
    // it for the next run.
    if (m_notificador.pararSolicitado())
        m_ctx.Parar = true;
}

// ---- status labels ----------------------------------------------------------------------------------------

void MotorGeracao::contaInserida(const QString &conta)
{
    if (m_politica.mostraTela)
        m_notificador.rotuloContaMovimento(conta.isEmpty() ? QString()
                                                           : QStringLiteral(" Inserindo Conta: ") + conta);
}

void MotorGeracao::contaDuplicada(int quantidade, const QString &conta)
{
    if (m_politica.mostraTela)
        m_notificador.rotuloContaDuplicada(
            quantidade == 0 ? QString()
                            : QString::number(quantidade) +
                                  QStringLiteral(" Conta Ignorada duplicada - Conta: ") + conta);
}

// ---- pipeline -------------------------------------------------------------------------------------------

// The MD5 list of an earlier load names files this run deletes and writes again: it goes before the first
// of them is deleted (by the form's run when it prepares the file, by the headless run when it writes it),
// so that a run cut short (killed, power lost) leaves no list that disagrees with the folder.
// FazHashArquivos writes the new list at the end.
// Once gone, the list stays gone until FazHashArquivos writes it: every file of the run asks, so the
// folder is looked at only the first time.
void MotorGeracao::apagarListaAnterior()
{
    if (!m_ctx.opcoes().CheckAssinatura)
        return;
    const QString lista = pastaCarga() + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT");
    if (m_listasApagadas.contains(lista))
        return;
    apagarArquivo(lista);
    // Noted after the deletion, so if apagarArquivo throws, the list is not taken for deleted and
    // the next call tries again.
    m_listasApagadas.insert(lista);
}

// Deletes the file a logical path stands for and returns the path on disk to write to. The path is
// resolved twice, before and after the deletion, because the first answer is the spelling of the
// file that has just gone.
QString MotorGeracao::apagarArquivo(const QString &caminho)
{
    // Comes before the look at the disk, so the key checks drop what they hold of this file even
    // when there is nothing to delete.
    m_chaves.esquecerArquivo(caminho);
    const QString real = SistemaArquivos::caminhoReal(caminho);
    if (!QFileInfo(real).isFile())
        return real;
    if (!QFile::remove(real))
        throw ErroAplicacao(QStringLiteral("Não foi possível apagar o arquivo \"%1\".").arg(real));
    // Another spelling of the name may still be there.
    return SistemaArquivos::caminhoReal(caminho);
}

// Everything before VerificaSeFazXML also runs for files that turn out not to be wanted: the
// previous file's leftovers are dropped, the error state is cleared and the folder is created. The
// order matters, since pastaCarga() is built from Pasta and gives a usable path only once Pasta is
// set.
bool MotorGeracao::CRIAR_ARQ()
{
    m_gravacao.reset(); // a file left half-written by a failed generator
    // The previous file's rows leave the query table now, with the file that read them. Their memory waits
    // for this file's query, which overwrites them instead of allocating a large month's rows anew; a file
    // that reads its rows otherwise frees them (liberarLinhasLivres).
    m_linhasLivres = m_dados.CdsGeral.retirarLinhas();
    assentarMemoriaLiberada();      // what was freed is sorted by the allocator now, not in the next file
    m_arquivo.NomesPastaCarga = {}; // the load folder is listed again for this file's documents
    if (m_politica.preparaArquivoAoCriar) {
        m_arquivo.Advertencia = false;
        m_arquivo.ComErros = false;
        m_arquivo.QtdErros = 0;
        m_arquivo.TipoERRO.clear();
        m_progParcial = {0, 0};
        mostrarParcial();
    }

    if (m_politica.pastaPorTipoCarga) {
        // A monthly load gets a folder of its own per month, "type (month)\", while other loads
        // share one folder per type. The closing backslash is required: file names are appended to
        // pastaCarga() with no separator in between.
        if (m_ctx.cargaMensal())
            m_arquivo.Pasta = m_ctx.parametros().textoTipo() + QStringLiteral(" (") +
                              m_ctx.parametros().textoMes() + QStringLiteral(")\\");
        else
            m_arquivo.Pasta = m_ctx.parametros().textoTipo() + QStringLiteral("\\");
        QString motivo;
        if (!SistemaArquivos::existePasta(pastaCarga()) &&
            !SistemaArquivos::criarPasta(pastaCarga(), &motivo))
            throw ErroAplicacao(QStringLiteral("Não foi possível criar a pasta \"%1\".\r%2")
                                    .arg(SistemaArquivos::caminhoReal(pastaCarga()), motivo));
    } else {
        m_arquivo.Pasta.clear();
    }
    // A run killed while a packet was being written leaves the packet's temporary beside it where the file
    // system has no unnamed temporaries: every file the run prepares clears the folder of that naming
    // pattern (a listing of a folder of packets, nothing against the file's own queries). Packets and the
    // user's own files stay.
    // Within one run, nothing leaves a temporary behind but a kill: once per folder is enough.
    if (!m_pastasSemTemporarios.contains(pastaCarga())) {
        removerTemporariosAbandonados(SistemaArquivos::caminhoReal(pastaCarga()));
        m_pastasSemTemporarios.insert(pastaCarga());
    }

    // Returning here leaves an unwanted file's old copy on disk and adds no row to the list, so
    // m_ilst still points at the last file that was wanted.
    if (!VerificaSeFazXML())
        return false;
    if (GravadorConsultas *g = GravadorConsultas::instalado())
        g->arquivo(m_arquivo.ArqXML);

    if (m_arquivo.ArqXML.isEmpty())
        m_notificador.mensagem(QStringLiteral("Arquivo XML não definido. Contato o Suporte!"));

    if (m_politica.preparaArquivoAoCriar) {
        // One request is enough on this path, before the first deletion of the run; Fecha_arq asks
        // again for the files it replaces, which costs a set lookup once the list is gone.
        if (m_lstArqs.isEmpty())
            apagarListaAnterior();
        // With an empty name caminhoArquivo() would be the folder itself. The justification file
        // is passed over because its fate is decided when it is closed.
        if (!m_arquivo.ArqXML.isEmpty() && m_arquivo.ArqXML != JUSTIFICATIVA)
            apagarArquivo(caminhoArquivo());

        LinhaListaArquivos linha;
        linha.arquivo = m_arquivo.ArqXML;
        linha.tipoArquivo = m_ctx.parametros().textoTipo();
        linha.imagem = ImagemEstado::SendoPreenchido;
        m_lstArqs.append(linha);
        // From here until the next wanted file, Fecha_arq and marcarLinhaAtual work on this row,
        // and a companion file completes it too.
        m_ilst = int(m_lstArqs.size()) - 1;
        if (m_politica.mostraTela) {
            m_notificador.linhaAdicionada(m_ilst, linha);
            m_notificador.rotuloTotal(m_ctx.parametros().textoTipo());
            m_notificador.rotuloParcial(QStringLiteral("Preparando o Arquivo => ") + m_arquivo.ArqXML);
        }
    }
    processarEventos();
    return true;
}

bool MotorGeracao::VerificaSeFazXML()
{
    // Asks the notifier directly, without the throttle, so a stop pressed since the last pump
    // takes effect before another file is started.
    if (!m_ctx.Parar && m_notificador.pararSolicitado())
        m_ctx.Parar = true;

    bool marcado = false;
    if (!m_ctx.Parar) {
        // Cuts the four characters of ".XML": "LEI.XML" is looked up as "LEI". The list holds
        // names without the extension.
        const QString nome = m_arquivo.ArqXML.left(m_arquivo.ArqXML.size() - 4);
        // Case does not matter, and the first item in list order wins when a name is listed twice.
        auto procurar = [&](const QString &texto) -> const ItemListaXML * {
            for (const ItemListaXML &item : std::as_const(m_ctx.CheckXML))
                if (item.texto.compare(texto, Qt::CaseInsensitive) == 0)
                    return &item;
            return nullptr;
        };
        const ItemListaXML *item = procurar(nome);
        // The remarks are tried only while nothing has been found. A plain name that is listed but
        // not ticked therefore settles the matter, even if the same name with a remark is ticked.
        for (const char *obs : OBSERVACOES) {
            if (item)
                break;
            item = procurar(nome + QLatin1String(obs));
        }
        // A name absent from the list counts as not ticked.
        marcado = item && item->marcado;
    }
    if (!marcado)
        ProcedureVazia();
    return marcado;
}

void MotorGeracao::ProcedureVazia()
{
    // The key fields were set for a file that will not be written; cleared, they cannot reach the
    // check of a later one.
    m_arquivo.VarChavePrimaria.clear();
    if (m_ctx.Parar) {
        // A stopped run passes its remaining files without counting them as done.
        processarEventos();
        return;
    }
    // One step out of one: the skipped file shows a full bar.
    m_progParcial = {1, 1};
    mostrarParcial();
    avancarTotal();
    processarEventos();
}

void MotorGeracao::ecoarSQL(const QString &texto)
{
    if (m_politica.mostraTela)
        m_notificador.ecoSQL({QStringLiteral(" "),
                              QStringLiteral("--############ ") + m_arquivo.ArqXML.toUpper() +
                                  m_ctx.LicitacaoTIPO + QStringLiteral(" ############"),
                              QStringLiteral(" "), texto});
}

void MotorGeracao::encerrarPartes()
{
    // The offset goes back to zero with the query, since registroAtual() adds it to the cursor and
    // the next rows in CdsGeral start from their own first row.
    m_partes.reset();
    m_inicioParte = 0;
}

void MotorGeracao::SQLPorPartes(const QString &texto, const QVariantList &parametros, int parte)
{
    ecoarSQL(texto);
    encerrarPartes();
    // Reading by parts does not take over the previous file's rows, so holding them would add a
    // whole month's memory to a read meant to keep little.
    liberarLinhasLivres();
    TabelaMemoria &geral = m_dados.CdsGeral;
    geral.limparFiltro();
    auto provedor = std::make_unique<ProvedorDados>(m_banco);
    m_tamanhoParte = std::max(parte, 1);
    // Both calls also return false for a query without rows. Only a valid error is thrown;
    // otherwise the file goes on with nothing to visit.
    if (!provedor->abrirPorPartes(geral, texto, parametros) ||
        !provedor->proximaParte(geral, m_tamanhoParte)) {
        if (provedor->ultimoErro().isValid())
            throw ErroBanco(provedor->ultimoErro());
    }
    // The provider is kept only while rows remain to be read. When the first part held them all,
    // m_partes stays null and Incrementar behaves as it does after SQL.
    if (provedor->lendoPorPartes())
        m_partes = std::move(provedor);
    geral.primeiro();

    // The total is known only at the end: the bar grows by a part at a time.
    iniciarProgressoParcial(geral.quantidade() + 1);
    if (m_politica.mostraTela)
        m_notificador.rotuloParcial(QStringLiteral("Gravando o Arquivo => ") + m_arquivo.ArqXML);
}

void MotorGeracao::SQL(const QString &texto, const QVariantList &parametros)
{
    ecoarSQL(texto);
    encerrarPartes();

    TabelaMemoria &geral = m_dados.CdsGeral;
    geral.limparFiltro();
    ProvedorDados provedor(m_banco);
    // The exchange leaves m_linhasLivres empty as the rows are handed over, so Fecha_arq has
    // nothing left to free.
    provedor.reaproveitarLinhas(std::exchange(m_linhasLivres, {}));
    provedor.preencherOuFalhar(geral, texto, parametros);
    geral.primeiro();

    // The extra step belongs to Fecha_arq: with 10 rows the maximum is 11, Incrementar brings the
    // bar to 10, and it fills when the file is closed.
    iniciarProgressoParcial(geral.quantidade() + 1);
    if (m_politica.mostraTela)
        m_notificador.rotuloParcial(QStringLiteral("Gravando o Arquivo => ") + m_arquivo.ArqXML);
}

void MotorGeracao::liberarLinhasLivres()
{
    m_linhasLivres = {};
}

// Taken by value so a caller can move its table in. Any query still open by parts is ended first,
// or Incrementar would append that query's rows after these.
void MotorGeracao::trocarLinhas(TabelaMemoria linhas)
{
    encerrarPartes();
    liberarLinhasLivres();
    TabelaMemoria &geral = m_dados.CdsGeral;
    // The move replaces the whole table, name included, so the name CdsGeral had is put on the
    // incoming table beforehand.
    linhas.nome = geral.nome;
    geral = std::move(linhas);
    geral.primeiro();
    iniciarProgressoParcial(geral.quantidade() + 1);
}

bool MotorGeracao::gerarArquivo(const ArquivoXML &arquivo, const ConsultaArquivo &consulta,
                                const RegistroDaLinha &porLinha, const FimDoArquivo &fim)
{
    // Set ahead of CRIAR_ARQ, which reads the name to look the file up and to delete its old copy.
    m_arquivo.ArqXML = arquivo.nome;
    m_arquivo.VarChavePrimaria = arquivo.chavePrimaria;
    if (!CRIAR_ARQ())
        return false;
    escreverArquivo(arquivo, consulta, porLinha, fim);
    return true;
}

// Without CRIAR_ARQ, the old copy is deleted by Fecha_arq, and ComErros is not cleared in between:
// where errors stop the writing, one raised by the main file still counts for its companion unless
// CheckFazComErros is ticked.
void MotorGeracao::gerarArquivoCompanheiro(const ArquivoXML &arquivo, const ConsultaArquivo &consulta,
                                           const RegistroDaLinha &porLinha, const FimDoArquivo &fim)
{
    m_arquivo.ArqXML = arquivo.nome;
    m_arquivo.VarChavePrimaria = arquivo.chavePrimaria;
    escreverArquivo(arquivo, consulta, porLinha, fim);
}

void MotorGeracao::escreverArquivo(const ArquivoXML &arquivo, const ConsultaArquivo &consulta,
                                   const RegistroDaLinha &porLinha, const FimDoArquivo &fim)
{
    escreverArquivoCom(
        arquivo,
        [&] {
            // A missing function and an empty text both mean a file without a query; its records,
            // if it has any, come from fim.
            const FragmentoSQL sql = consulta ? consulta() : FragmentoSQL{};
            if (sql.texto.isEmpty())
                return false;
            SQL(sql.texto, sql.parametros);
            return true;
        },
        porLinha, fim);
}

void MotorGeracao::escreverArquivoCom(const ArquivoXML &arquivo, const std::function<bool()> &preencher,
                                      const RegistroDaLinha &porLinha, const FimDoArquivo &fim)
{
    // The layout dataset is recreated before the query runs, and the row object is bound to that
    // same dataset, so porLinha and fim add to one table.
    TabelaMemoria &registros = m_dados.recriar(arquivo.layout);
    LinhaArquivo linha(*this, registros);
    if (preencher()) {
        TabelaMemoria &geral = m_dados.CdsGeral;
        while (!geral.fim()) {
            porLinha(linha);
            Incrementar();
        }
    }
    if (fim)
        fim(linha);
    // Counted after fim, which may add records of its own.
    Fecha_arq(registros.quantidade(), registros);
}

bool MotorGeracao::gerarArquivoDeLinhas(const ArquivoXML &arquivo, const LinhasArquivo &linhas,
                                        const RegistroDaLinha &porLinha, const FimDoArquivo &fim)
{
    m_arquivo.ArqXML = arquivo.nome;
    m_arquivo.VarChavePrimaria = arquivo.chavePrimaria;
    if (!CRIAR_ARQ())
        return false;
    escreverArquivoCom(
        arquivo,
        [&] {
            // linhas() runs to its end before trocarLinhas starts, so it may itself run SQL and
            // read CdsGeral, whose rows are replaced only afterwards.
            trocarLinhas(linhas());
            return true;
        },
        porLinha, fim);
    return true;
}

bool MotorGeracao::gerarArquivo(const ArquivoXML &arquivo, const FragmentoSQL &consulta,
                                const RegistroDaLinha &porLinha, const FimDoArquivo &fim)
{
    return gerarArquivo(
        arquivo, [&consulta] { return consulta; }, porLinha, fim);
}

// The end of CdsGeral may be just the end of a part. With 2500 rows in parts of 1000, the offset
// goes 0, 1000, 2000 and the bar's maximum 1001, 2001, 2501, so row numbers and progress run on
// across the parts.
void MotorGeracao::Incrementar()
{
    TabelaMemoria &geral = m_dados.CdsGeral;
    geral.proximo();
    if (m_partes && geral.fim()) {
        // Must come before the next part is read, as that replaces the rows being counted.
        m_inicioParte += geral.quantidade();
        if (m_partes->proximaParte(geral, m_tamanhoParte)) {
            geral.primeiro();
            m_progParcial.maximo += geral.quantidade();
        } else {
            // No further part means either the end of the query or a database error. The error is
            // copied out before the provider holding it is destroyed.
            const QSqlError erro = m_partes->ultimoErro();
            m_partes.reset();
            if (erro.isValid())
                throw ErroBanco(erro);
        }
    }
    ++m_progParcial.posicao;
    processarEventos();
}

QString MotorGeracao::textoTamanhoKb(qint64 bytes)
{
    // Thousandths of a kilobyte, rounded half up: integer arithmetic, no binary fractions.
    const qint64 milesimos = (bytes * 1000 + 512) / 1024;
    return QStringLiteral("%1,%2 Kb").arg(milesimos / 1000).arg(milesimos % 1000, 3, 10, QLatin1Char('0'));
}

void MotorGeracao::gravarEmPartes(TabelaMemoria &dataset)
{
    m_gravacao.reset();
    // Rows already written are emptied from the dataset, so at the end a key check would see the
    // last rows alone and miss duplicates among the earlier ones.
    if (!m_arquivo.VarChavePrimaria.isEmpty())
        throw ErroAplicacao(
            QStringLiteral("O arquivo %1 tem chave primária e não pode ser gravado em partes.")
                .arg(m_arquivo.ArqXML));
    m_gravacao = std::make_unique<GravacaoEmPartes>(dataset, SistemaArquivos::caminhoReal(caminhoArquivo()),
                                                    FormaPacote::XmlUtf8);
    m_linhasDescarregadas = 0;
}

void MotorGeracao::descarregarParte(TabelaMemoria &dataset, int bloco)
{
    // Does nothing until the dataset holds a full block, so a generator may call it after every
    // record; without gravarEmPartes the rows simply stay in the dataset.
    if (!m_gravacao || dataset.quantidadeFisica() < bloco)
        return;
    // The rows are searched while the dataset still has them, before esvaziar. The count passed on
    // is that of the earlier blocks: in the second block of 1000 it is 1000, so the first row is
    // reported as 1001.
    if (m_gravacao->acrescentar(dataset) > 0)
        caracteresProibidos(dataset, m_linhasDescarregadas, m_arquivo.VarChavePrimaria);
    m_linhasDescarregadas += dataset.quantidadeFisica();
    dataset.esvaziar();
}

void MotorGeracao::caracteresProibidos(TabelaMemoria &dataset, int primeiraLinha,
                                       const QString &chavePrimaria)
{
    // Decimal columns are included since their values may be held as strings; the type test in the
    // loop passes over those that are not.
    std::vector<int> textos;
    for (int c = 0; c < dataset.quantidadeCampos(); ++c)
        if (dataset.campos().at(c).ehTexto() || dataset.campos().at(c).tipo == TipoCampo::Decimal)
            textos.push_back(c);
    if (textos.empty())
        return;
    QStringList camposChave;
    // A key field the dataset lacks is left out. If none remains, the message names the row by its
    // number.
    for (const QString &campo : chavePrimaria.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (dataset.indiceCampo(campo.trimmed()) >= 0)
            camposChave << campo.trimmed();

    struct Achado {
        int campo;
        int codigo; // of the first such character of the text
    };
    std::vector<Achado> achados;
    const int n = dataset.quantidadeFisica();
    for (int i = 0; i < n; ++i) {
        achados.clear();
        const std::vector<QVariant> &valores = dataset.linhaFisica(i).valores;
        for (const int c : textos) {
            const QVariant &v = valores[size_t(c)];
            if (v.typeId() != QMetaType::QString)
                continue;
            const QString &texto = *static_cast<const QString *>(v.constData());
            const qsizetype k = CaracteresXml::primeiroProibido(texto);
            if (k < 0)
                continue;
            // The code is noted before the replacement wipes it out. All columns of the row are
            // replaced before any message is built, because a key field may itself be among the
            // texts changed.
            achados.push_back({c, texto.at(k).unicode()});
            CaracteresXml::substituirProibidos(*dataset.textoFisico(i, c));
        }
        if (achados.empty())
            continue;

        // The row as the user finds it: its key values as the file now holds them, else its place.
        const int registro = primeiraLinha + i + 1;
        QStringList chave;
        for (const QString &campo : std::as_const(camposChave)) {
            const int k = dataset.indiceCampo(campo);
            chave << campo + QStringLiteral(" = '") +
                         TabelaMemoria::textoDoValor(dataset.campos().at(k),
                                                     dataset.linhaFisica(i).valores[size_t(k)]) +
                         QLatin1Char('\'');
        }
        const QString linha = chave.isEmpty() ? QString::number(registro) : chave.join(QStringLiteral(", "));
        for (const Achado &a : achados) {
            // Set again before every entry, as registrar does, since it is what marks the entry as
            // a warning and not an error.
            m_arquivo.Advertencia = true;
            // Code 11 reads "caractere de controle não permitido em XML (código 11)", while 65535
            // drops "de controle ". The four values go into one arg call, so a "%1" inside the
            // user's own text is not taken for a place to fill.
            Log(QStringLiteral(
                    "O campo %1 do registro %2 contém caractere %3não permitido em XML (código %4), "
                    "substituído por espaço.")
                    .arg(dataset.campos().at(a.campo).nome, linha,
                         a.codigo < 0x20 ? QStringLiteral("de controle ") : QString(),
                         QString::number(a.codigo)),
                QStringLiteral(
                    "Corrija o texto no cadastro de onde vem o campo: ele traz um caractere invisível, "
                    "comum em textos colados de outros programas."),
                registro, {QStringLiteral("VALIDA_XML.00001"), QStringLiteral("Arquivo XML")});
        }
    }
}

// The steps depend on their order: the old copy goes first, the key check runs before the decision
// to write, and the MD5 and list row come last, from what is on disk. An error that blocks the
// writing therefore leaves no older copy behind, except a preserved justification file.
void MotorGeracao::Fecha_arq(int tamanho, TabelaMemoria &dataset)
{
    encerrarPartes();
    liberarLinhasLivres(); // a file that never queried
    // A file written in parts: whatever happens below, its temporary copy goes with this pointer.
    const std::unique_ptr<GravacaoEmPartes> gravacao = std::move(m_gravacao);
    m_dados.CdsVer.limparFiltro();
    m_dados.CdsVer2.limparFiltro();
    m_dados.CdsVer3.limparFiltro();

    const QString caminho = caminhoArquivo();
    QString real;
    if (!(m_politica.preservaJustificativa && m_arquivo.ArqXML == JUSTIFICATIVA)) {
        apagarListaAnterior();
        real = apagarArquivo(caminho);
    } else {
        real = SistemaArquivos::caminhoReal(caminho);
    }

    dataset.mesclarAlteracoes();

    // Forgives the errors raised so far. It stands before the key check, so anything that check
    // sets in ComErros still counts below.
    if (m_ctx.opcoes().CheckFazComErros)
        m_arquivo.ComErros = false;
    const QString chavePrimaria = m_arquivo.VarChavePrimaria; // the key check clears it
    if (m_politica.verificaChavePrimaria)
        m_chaves.ValidaChavePrimaria(dataset);
    m_arquivo.VarChavePrimaria.clear();

    const bool liberado = !m_politica.errosImpedemGravacao || !m_arquivo.ComErros;
    // Uses the caller's total, because a dataset written in parts now holds just its last rows.
    // Without records a file is written only when the policy respects CkReg and it is ticked.
    const bool temConteudo = tamanho >= 1 || (m_politica.respeitaArquivoSemRegistros && m_ctx.opcoes().CkReg);
    QByteArray md5Gravado; // of the file written here; a file kept from before is read for it
    // Zeroed for the next file while the old value is kept for the row numbers of this file's last
    // part.
    const int linhasAntes = std::exchange(m_linhasDescarregadas, 0);
    if (liberado && temConteudo) {
        // The writer puts a blank in place of the characters XML cannot hold and counts them: the rare file
        // that had any is looked through afterwards, for the warnings, and nothing is spent on the others.
        qsizetype trocados = 0;
        if (gravacao) {
            trocados = gravacao->acrescentar(dataset);
            md5Gravado = gravacao->concluir();
            // Resolved again because concluir has just put the file in place.
            real = SistemaArquivos::caminhoReal(caminho);
        } else {
            salvarPacote(dataset, real, FormaPacote::XmlUtf8, &md5Gravado, &trocados);
        }
        // Forgotten a second time: anything the key checks read under this name since the deletion
        // predates the new content.
        m_chaves.esquecerArquivo(caminho);
        if (trocados > 0)
            caracteresProibidos(dataset, gravacao ? linhasAntes : 0, chavePrimaria);
    } else if (gravacao) {
        gravacao->cancelar();
    }
    const QFileInfo info(real);
    const bool existe = info.isFile();
    // The test is for a file on disk, not for one written now, so a justification file kept from
    // before also gets its line, with the MD5 read from disk.
    if (liberado && m_ctx.opcoes().CheckAssinatura && existe) {
        if (m_hash.quantidadeCampos() == 0)
            m_hash.definirCampos(TDM::camposHash());
        m_hash.acrescentar(
            {m_arquivo.ArqXML + QLatin1Char(';') +
             (md5Gravado.isEmpty() ? MtdMD5File(real) : QString::fromLatin1(md5Gravado.toHex().toUpper()))});
    }

    if (m_politica.preparaArquivoAoCriar && m_ilst >= 0 && m_ilst < m_lstArqs.size()) {
        LinhaListaArquivos &linha = m_lstArqs[m_ilst];
        linha.registros = QString::number(tamanho);
        linha.data = m_ctx.agora().date().toString(QStringLiteral("dd/MM/yyyy"));
        // With no file on disk the size is nominal: "1,000 Kb" if there were records, "0,000 Kb"
        // if none. For a file in parts the total is used, since the dataset has been emptied along
        // the way.
        linha.tamanho = existe ? textoTamanhoKb(info.size())
                               : textoTamanhoKb((gravacao ? tamanho : dataset.quantidade()) > 0 ? 1024 : 0);
        // Errors outrank a warning, and a warning outranks success. A file without records and
        // without errors takes the SemRegistros image but keeps its status text.
        if (m_arquivo.QtdErros > 0) {
            linha.status = QString::number(m_arquivo.QtdErros) + QStringLiteral(" REGISTROS COM ERROS!");
            linha.imagem = ImagemEstado::CriadoComErros;
        } else {
            if (m_arquivo.TipoERRO == QLatin1String("ADVERTENCIA")) {
                linha.status = QStringLiteral("COM ADVERTÊNCIA!");
                linha.imagem = ImagemEstado::ComAdvertencias;
            } else {
                linha.status.clear();
                linha.imagem = ImagemEstado::GeradoComSucesso;
            }
            if (tamanho == 0)
                linha.imagem = ImagemEstado::SemRegistros;
        }
        linha.completa = true;
        if (m_politica.mostraTela)
            m_notificador.linhaAtualizada(m_ilst, linha);
    }

    // CRIAR_ARQ resets this count only under preparaArquivoAoCriar and does not run for a
    // companion file, which would otherwise start with the main file's errors.
    m_arquivo.QtdErros = 0;
    ++m_progParcial.posicao;
    mostrarParcial();
    avancarTotal();
    if (m_politica.mostraTela)
        m_notificador.rotuloParcial(QStringLiteral("Finalizado o Arquivo => ") + m_arquivo.ArqXML);
    processarEventos();
}

void MotorGeracao::FazHashArquivos()
{
    if (!m_ctx.opcoes().CheckAssinatura)
        return;
    // Replaced whole through a temporary file: a failed write leaves the previous list in place.
    const QString caminho = pastaCarga() + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT");
    m_listasApagadas.remove(caminho); // there is a list again from here on

    // A copy is sorted, so m_hash keeps the order in which the files were written.
    TabelaMemoria ordenada = m_hash;
    if (ordenada.quantidadeCampos() == 0)
        ordenada.definirCampos(TDM::camposHash());
    ordenada.limparFiltro();
    ordenada.ordenar({QStringLiteral("HASH")});
    QString texto;
    for (int r = 0; r < ordenada.quantidade(); ++r)
        texto += ordenada.texto(r, 0) + QStringLiteral("\r\n");

    QStringEncoder ansi("windows-1252");
    // Stops the run if Qt has no such codec, before anything is written in another encoding.
    if (!ansi.isValid())
        throw ErroAplicacao(QStringLiteral("Codificação windows-1252 indisponível."));
    const QByteArray bytes = ansi.encode(texto);
    // An older list under another letter case is the same file to the court's loader: it goes only once
    // the new one is written under the system's spelling.
    const QString antigo = SistemaArquivos::caminhoReal(caminho);
    // Takes the folder from the resolved path but fixes the spelling of the name, whatever
    // spelling was found on disk.
    const QString real = QFileInfo(antigo).absolutePath() + QStringLiteral("/HASH_ARQUIVOS_XMLS.TXT");
    QString motivo;
    if (!SistemaArquivos::gravarArquivoInteiro(real, bytes, &motivo))
        throw ErroAplicacao(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\".\r%2").arg(real, motivo));
    if (antigo != real && QFileInfo(antigo).isFile() && !QFile::remove(antigo))
        throw ErroAplicacao(QStringLiteral("Não foi possível apagar o arquivo \"%1\".").arg(antigo));
}

// ---- bad data -------------------------------------------------------------------------------------------

std::optional<qlonglong> MotorGeracao::inteiroOuErro(const QString &valor, const QString &campo,
                                                     const QString &resolver)
{
    const QString t = valor.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // Accepts a sign and surrounding blanks. "1,5", stray letters and numbers beyond 64 bits all
    // fail, and the message quotes the value as it came, untrimmed.
    const qlonglong n = t.toLongLong(&ok);
    if (ok)
        return n;
    Log(campo + QStringLiteral(": o valor \"") + valor + QStringLiteral("\" não é um número inteiro válido."),
        resolver, registroAtual());
    return std::nullopt;
}

std::optional<Decimal> MotorGeracao::decimalOuErro(const QString &valor, const QString &campo,
                                                   const QString &resolver)
{
    if (valor.trimmed().isEmpty())
        return std::nullopt;
    if (auto d = Decimal::lerTexto(valor))
        return d;
    Log(campo + QStringLiteral(": o valor \"") + valor + QStringLiteral("\" não é um valor numérico válido."),
        resolver, registroAtual());
    return std::nullopt;
}

std::optional<QDate> MotorGeracao::dataOuErro(const QString &valor, const QString &campo,
                                              const QString &resolver)
{
    const QString t = valor.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Day comes before month in the first two forms: "05/03/2024" is 5 March. An impossible date
    // such as "31/02/2024" fits none of them and is logged.
    for (const QString &formato :
         {QStringLiteral("dd/MM/yyyy"), QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(t, formato);
        if (d.isValid())
            return d;
    }
    Log(campo + QStringLiteral(": o valor \"") + valor + QStringLiteral("\" não é uma data válida."),
        resolver, registroAtual());
    return std::nullopt;
}

bool MotorGeracao::abrirArquivoLateral(const QString &caminho, TabelaMemoria &tabela, const QString &resolver)
{
    const QString real = SistemaArquivos::caminhoReal(caminho);
    if (!QFileInfo(real).isFile()) {
        Log(QStringLiteral("Arquivo ") + QFileInfo(real).fileName() + QStringLiteral(" não encontrado."),
            resolver, registroAtual());
        return false;
    }
    // Replaces the caller's table whole; on the missing-file path above it is left as it was.
    tabela = lerPacote(real);
    tabela.primeiro();
    return true;
}

// Builds one log entry from a fixed check description. The policy decides, each on its own,
// whether the coded texts are used and whether the coded rules for warnings and row numbers apply.
void MotorGeracao::registrar(const Verificacao &v, const QString &descricao,
                             const QString &descricaoCodificada, const QString &resolver)
{
    const bool codificada = m_politica.mensagensComCodigo;
    const bool textoCodificado = m_politica.textosCodificados;
    CodigoLog c = codigo(v.numero, QString::fromUtf16(v.assunto));
    // Rebuilds the code when the check names another file or another width. In LEI.XML, check 3
    // with four digits turns "LEI.00003" into "LEI" plus "0003", giving "LEI.0003"; the cut is at
    // the last dot, so dots inside the name survive.
    if (v.codigoArquivo || v.digitosCodigo != 5)
        c.codigo = (v.codigoArquivo ? QString::fromUtf16(v.codigoArquivo)
                                    : c.codigo.section(QLatin1Char('.'), 0, -2)) +
                   QLatin1Char('.') + IntZero(v.digitosCodigo, v.numero);
    const QString onde =
        !resolver.isEmpty()
            ? resolver
            : QString::fromUtf16(textoCodificado && v.resolverCodificado ? v.resolverCodificado : v.resolver);
    const QString texto = textoCodificado && !descricaoCodificada.isEmpty() ? descricaoCodificada : descricao;
    // Assigned on every call, false included, so a warning logged earlier does not soften the next
    // error.
    m_arquivo.Advertencia = v.advertencia || (codificada && v.advertenciaCodificada);
    Log(texto, onde, codificada && v.linhaZeroCodificada ? 0 : registroAtual(), c);
}

CodigoLog MotorGeracao::codigo(int numero, const QString &assunto, int digitos) const
{
    QString arquivo = m_arquivo.ArqXML.trimmed();
    // The extension is dropped in any letter case; a name without it is used whole.
    if (arquivo.endsWith(QLatin1String(".XML"), Qt::CaseInsensitive))
        arquivo.chop(4);
    return {arquivo + QLatin1Char('.') + IntZero(digitos, numero), assunto};
}

QString MotorGeracao::tipoEntidade()
{
    if (!m_politica.tipoEntidadePeloGerador || !m_ctx.TIpoENT.isEmpty())
        return m_ctx.TIpoENT;
    // The answer is not stored in the context, so each call queries again while TIpoENT is empty.
    // An entity without a row gives an empty text.
    const TabelaMemoria t =
        ProvedorDados::consultar(m_banco, QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = ?"),
                                 {m_ctx.parametros().entidade()});
    return t.vazia() ? QString() : t.texto(0, 0).trimmed();
}

QString MotorGeracao::Ret(const QString &tipo, const QString &valor, int tamanho) const
{
    // The leading :: is needed: a plain Ret here would find this method and call itself.
    return m_politica.formatoValorLote ? Ret_MT(tipo, valor, tamanho) : ::Ret(tipo, valor, tamanho);
}
