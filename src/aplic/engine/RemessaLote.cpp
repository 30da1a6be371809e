/*
 * Turns the arguments of a headless load into checked parameters and runs that load without
 * windows, reporting to text streams and through return codes. lerArgumentosRemessaLote puts a
 * refusal in erro instead of throwing, so its caller must look at ajuda and erro before using
 * parametros. executarRemessaLote compares entity and year with the open database, then has
 * TdmArqs verify, arrange and generate, in that order. The return values of
 * ajustarBancoAntesDaCarga fit the antesDaCarga hook, which runs between acceptance and
 * generation. Both of these functions turn standard exceptions into a message and code 1, while
 * verificarEntidadeEAno lets its own exceptions reach the caller.
 */
#include "RemessaLote.h"

#include "AppException.h"
#include "BaseDados.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "Funcoes.h"
#include "InicioSistema.h"
#include "ProvedorDados.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"

#include <QDate>
#include <QFile>

// Works in two passes: the loop only collects raw text, then each value is converted and checked,
// so the order of the options does not matter. The first problem found ends the reading, and
// parametros may by then be partly filled.
ArgumentosRemessaLote lerArgumentosRemessaLote(const QStringList &argumentos, const QString &anoPadrao)
{
    ArgumentosRemessaLote r;
    QString ano = anoPadrao;
    QString entidade, mes, carga, data, saida;
    QStringList dadas;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        // Help wins over whatever follows it, but an error in an earlier argument has already
        // returned before this test is reached.
        if (a == QLatin1String("--ajuda") || a == QLatin1String("--help") || a == QLatin1String("-h")) {
            r.ajuda = true;
            return r;
        }
        // An option must be named here to be accepted at all, and also needs its own branch in the
        // chain below. That chain's final else takes whatever is left as the --arquivos list, so
        // an option added only here would have its value read as file names.
        const bool comValor = a == QLatin1String("--carga") || a == QLatin1String("--entidade") ||
                              a == QLatin1String("--mes") || a == QLatin1String("--data") ||
                              a == QLatin1String("--ano") || a == QLatin1String("--saida") ||
                              a == QLatin1String("--arquivos");
        if (!comValor) {
            r.erro = QStringLiteral("Opção desconhecida: %1").arg(a);
            return r;
        }
        if (i + 1 >= argumentos.size()) {
            r.erro = QStringLiteral("Falta o valor de %1.").arg(a);
            return r;
        }
        // Which of two values the run would take is not for the reader of a script to guess.
        if (dadas.contains(a)) {
            r.erro = QStringLiteral("A opção %1 foi informada mais de uma vez.").arg(a);
            return r;
        }
        dadas.append(a);
        // Advancing i here consumes the value, so the loop resumes at the next option: with "--mes
        // 07 --ano 2017", i goes from 0 to 1 for the value and the next turn starts at 2.
        const QString v = argumentos.at(++i).trimmed();
        if (a == QLatin1String("--carga"))
            carga = v;
        else if (a == QLatin1String("--entidade"))
            entidade = v;
        else if (a == QLatin1String("--mes"))
            mes = v;
        else if (a == QLatin1String("--data"))
            data = v;
        else if (a == QLatin1String("--ano"))
            ano = v;
        else if (a == QLatin1String("--saida"))
            saida = v;
        else
            for (const QString &arq : v.split(QLatin1Char(','), Qt::SkipEmptyParts))
                r.parametros.arquivos.append(arq.trimmed());
    }

    // Each value read once, into what the load is made of.
    ParametrosCarga::Pedido pedido;
    bool ok = false;
    pedido.tipoCarga = carga.toInt(&ok);
    // The ok flag is essential: toInt gives 0 on failure, and 0 is a valid load kind, so a missing
    // or misspelt --carga would otherwise pass as the planning load.
    if (!ok || !tipoCargaEmLote(pedido.tipoCarga)) {
        r.erro = QStringLiteral("Informe --carga 0, 1, 2 ou 8.");
        return r;
    }
    bool okAno = false;
    pedido.ano = ano.toInt(&okAno);
    // The length test refuses forms that convert to a year in range but are not written as four
    // characters: "02017" gives 2017 yet has five.
    if (!okAno || pedido.ano < 1900 || pedido.ano > 9999 || ano.size() != 4) {
        r.erro = QStringLiteral("Ano inválido: \"%1\".").arg(ano);
        return r;
    }
    // Without --entidade the field keeps the default of Pedido. As with the load kind, a failed
    // conversion gives 0, which here would mean every entity, so text that is not a number has to
    // be refused.
    if (!entidade.isEmpty()) {
        bool okEnt = false;
        pedido.entidade = entidade.toInt(&okEnt);
        if (!okEnt || pedido.entidade < 0) {
            r.erro = QStringLiteral("Entidade inválida: \"%1\".").arg(entidade);
            return r;
        }
    }
    if (saida.isEmpty()) {
        r.erro = QStringLiteral("Informe a pasta de saída (--saida).");
        return r;
    }
    // The program reads a backslash in a path as the Windows folder separator: "C:\Cargas\2017" would become
    // the folders "C:", "Cargas" and "2017" under the current one, and a Linux name that holds a backslash
    // would not be the folder the user named. Neither is guessed at: the folder is asked for as Linux
    // writes it.
    if (saida.contains(QLatin1Char('\\'))) {
        r.erro =
            QStringLiteral("A pasta de saída \"%1\" contém a barra invertida (\\). Informe a pasta como o "
                           "Linux a escreve, com as pastas separadas por \"/\" (por exemplo, "
                           "/home/usuario/cargas/2017).")
                .arg(saida);
        return r;
    }
    // The folder must end in a separator because file names are later appended to it directly, as
    // executarRemessaLote does for the MD5 list. "/home/usuario/2017" becomes
    // "/home/usuario/2017\", the added backslash being the separator the program itself
    // understands.
    if (!saida.endsWith(QLatin1Char('\\')) && !saida.endsWith(QLatin1Char('/')))
        saida += QLatin1Char('\\');
    pedido.pastaSaida = saida;
    // Only the period that the kind needs is read. A --mes or --data given to another kind is
    // neither checked nor refused, and kinds 0 and 1 use neither.
    switch (pedido.tipoCarga) {
    case CargaMensal:
        // The conversion is decimal whatever the leading zero, so "08" gives 8. A missing month is
        // empty text, fails to convert and is refused here.
        pedido.mes = mes.toInt(&ok);
        if (!ok || pedido.mes < 1 || pedido.mes > 12) {
            r.erro = QStringLiteral("Informe o mês da carga mensal (--mes 01 a 12).");
            return r;
        }
        break;
    case CargaEnvioImediato:
        // Both an absent date and one that does not exist, such as 31/02/2017, give an invalid
        // QDate and are refused by the test below.
        pedido.dataTempestivo = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
        if (!pedido.dataTempestivo.isValid()) {
            r.erro = QStringLiteral("Informe a Data de Referência dos Tempestivos!!!");
            return r;
        }
        break;
    default:
        break;
    }
    // Rules that criar enforces by itself surface as an exception, which is turned into erro so
    // that the caller has a single way to learn of a refusal.
    try {
        r.parametros.carga = ParametrosCarga::criar(pedido);
    } catch (const ErroAplicacao &e) {
        r.erro = e.mensagem();
    }
    return r;
}

// The option names are repeated here by hand, so a change to those accepted by
// lerArgumentosRemessaLote has to be made in this text too.
QString usoRemessaLote()
{
    return QStringLiteral(
        "uso: remessa-lote --carga N --entidade E (--mes MM | --data DD/MM/AAAA) [--ano AAAA] --saida PASTA\n"
        "                  [--arquivos A,B,...]\n"
        "  --carga     0 peças de planejamento, 1 carga inicial, 2 carga mensal, 8 envio imediato\n"
        "  --arquivos  nomes sem .XML; sem a opção, todos os arquivos da carga\n");
}

void verificarEntidadeEAno(const ParametrosCarga &parametros, TDM &dm)
{
    const int entidade = parametros.entidade();
    // Entity 0 stands for all of them and has no row to look for, so the query is skipped.
    if (entidade != 0 &&
        ProvedorDados::consultar(
            dm.Conexao(), QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ?"), {entidade})
            .vazia())
        throw ErroAplicacao(QStringLiteral("Entidade %1 não cadastrada.").arg(entidade));

    const TabelaMemoria cliente =
        ProvedorDados::consultar(dm.Conexao(), QStringLiteral("SELECT MEXER FROM CADCLI"), {});
    // Only the first row of CADCLI counts. With no row the exercise stays empty, which differs
    // from the requested year, so the load is refused and the message shows "(não informado)".
    const QString exercicio = cliente.vazia() ? QString() : cliente.texto(0, 0).trimmed();
    if (exercicio != parametros.ano())
        throw ErroAplicacao(
            QStringLiteral("A carga pedida é do ano %1, mas o banco de dados aberto é do "
                           "exercício %2. Gere a carga de %1 no banco desse exercício.")
                .arg(parametros.ano(), exercicio.isEmpty() ? QStringLiteral("(não informado)") : exercicio));
}

namespace
{

// The headless run's notifier: silent, with the caller's stop request.
class NotificadorRemessaLote : public NotificadorGeracao
{
  public:
    explicit NotificadorRemessaLote(const std::function<bool()> &parar) : m_parar(parar) {}
    // An empty function means that nobody can ask for a stop, and the answer is then false.
    bool pararSolicitado() override { return m_parar && m_parar(); }

  private:
    // Held by reference, not copied: the caller's function must outlive the notifier. In
    // executarRemessaLote it is a parameter, which lasts for the whole call.
    const std::function<bool()> &m_parar;
};

} // namespace

int ajustarBancoAntesDaCarga(TDM &dm, QTextStream &erro, const QString &pastaReferencia, AjusteBanco *feito)
{
    QString motivo;
    try {
        // When this call throws, feito is left untouched. When it returns, feito is filled
        // whatever the outcome, including an interruption or a failed write.
        const AjusteBanco ajuste = ajustarBancoNaAbertura(dm, pastaReferencia);
        if (feito)
            *feito = ajuste;
        switch (ajuste.fim) {
        case AjusteBanco::Fim::Feito:
            return 0;
        case AjusteBanco::Fim::Interrompido:
            // Returns without writing to erro, since the message below speaks of a failure and
            // this is a requested stop.
            return REMESSA_LOTE_AJUSTES_INTERROMPIDOS;
        case AjusteBanco::Fim::NaoGravado:
            // This outcome arrives as a value, not as an exception, so its error is wrapped in
            // ErroBanco to get the same wording as a thrown one. It then shares the message after
            // the try block with both handlers.
            motivo =
                QStringLiteral("os níveis de códigos lidos da especificação da receita não foram gravados "
                               "no banco de dados.\r") +
                textoDaExcecao(ErroBanco(ajuste.erro));
            break;
        }
    } catch (const ErroAplicacao &e) {
        // Complete in itself: the file that is missing or unreadable, and what to do.
        motivo = e.mensagem();
    } catch (const std::exception &e) {
        // A database error in the words and with the remedy the program with windows gives.
        motivo = textoDaExcecao(e);
    }
    erro << "Os ajustes que a abertura do programa faz no banco de dados (níveis de códigos da tabela de "
            "receitas, RECTAB) não puderam ser feitos: "
         << textoParaConsole(motivo) << "\n"
         << "A carga não foi executada e nenhum arquivo foi gravado.\n";
    erro.flush();
    return 1;
}

int executarRemessaLote(const ParametrosLote &parametros, TDM &dm, TDMAplic2017 &dados,
                        RegistroGeradores &registro, QTextStream &saida,
                        const std::function<bool()> &pararSolicitado,
                        const std::function<int(const QString &pastaReferencia)> &antesDaCarga)
{
    try {
        verificarEntidadeEAno(parametros.carga, dm);
        // Declared before modulo, which keeps a pointer to it, so that it is destroyed after
        // modulo.
        NotificadorRemessaLote notificador(pararSolicitado);
        TdmArqs modulo(dm, dados, registro);
        modulo.definirNotificador(&notificador);
        TdmArqs::CargaAceita aceita = modulo.verificar(parametros);
        // Accepted: the parameter file made right before anything reads the folder the checks found.
        modulo.arrumar(aceita);
        // A nonzero code leaves before gerar and before anything is printed to saida. An exception
        // thrown by the hook is caught by the handlers below and gives 1.
        if (antesDaCarga)
            if (const int codigo = antesDaCarga(aceita.pastaReferencia); codigo != 0)
                return codigo;
        modulo.gerar(parametros, aceita);

        const QString pasta = SistemaArquivos::caminhoReal(parametros.carga.pastaSaida());
        saida << "Pasta: " << pasta << "\n";
        // The context's own flag decides this, not a new call to pararSolicitado. The branch
        // returns early, so neither the MD5 list nor the log is printed for an interrupted run.
        if (modulo.contexto().Parar) {
            saida << "Arquivos gravados até a interrupção (" << modulo.arquivosGerados().size() << "):\n";
            for (const QString &a : modulo.arquivosGerados())
                saida << "  " << a << "\n";
            saida.flush();
            return REMESSA_LOTE_INTERROMPIDA;
        }
        saida << "Arquivos gravados (" << modulo.arquivosGerados().size() << "):\n";
        for (const QString &a : modulo.arquivosGerados())
            saida << "  " << a << "\n";
        saida << "HASH_ARQUIVOS_XMLS.TXT:\n";
        QFile hash(SistemaArquivos::caminhoReal(parametros.carga.pastaSaida() +
                                                QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")));
        // If the file cannot be opened, its heading stands with nothing under it and the run still
        // succeeds. Trimming drops carriage returns and the empty piece after the last line break:
        // "a\r\nb\r\n" splits into three pieces and prints two lines.
        if (hash.open(QIODevice::ReadOnly))
            for (const QByteArray &l : hash.readAll().split('\n'))
                if (!l.trimmed().isEmpty())
                    saida << "  " << QString::fromLatin1(l.trimmed()) << "\n";
        const TabelaMemoria &log = modulo.CdsLog;
        saida << "Log (" << log.quantidade() << " ocorrências, " << modulo.contexto().ErrosGeral
              << " erros):\n";
        for (int r = 0; r < log.quantidade(); ++r)
            saida << "  [" << log.texto(r, QStringLiteral("tipo")) << "] "
                  << log.texto(r, QStringLiteral("Arquivo")) << " " << log.texto(r, QStringLiteral("erro"))
                  << " linha " << log.texto(r, QStringLiteral("linha")) << ": "
                  << textoParaConsole(log.texto(r, QStringLiteral("problema"))) << " => "
                  << textoParaConsole(log.texto(r, QStringLiteral("solucao"))) << "\n";
        saida.flush();
        return 0;
    } catch (const ErroAplicacao &e) {
        // Handlers are tried in order, so the two that offer mensagem() come before the general
        // one. Errors raised during generation also end here, and files already written are then
        // not listed.
        saida << "Erro na Geração dos Arquivos! " << textoParaConsole(e.mensagem()) << "\n";
    } catch (const ErroBanco &e) {
        saida << "Erro na Geração dos Arquivos! " << textoParaConsole(e.mensagem()) << "\n";
    } catch (const std::exception &e) {
        saida << "Erro na Geração dos Arquivos! " << textoParaConsole(QString::fromStdString(e.what()))
              << "\n";
    }
    saida.flush();
    return 1;
}
