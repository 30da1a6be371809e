#pragma once

#include "ContextoGeracao.h"
#include "NotificadorGeracao.h"
#include "ParametrosCarga.h"
#include "PoliticaGeracao.h"
#include "TabelaMemoria.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDM;
class TDMAplic2017;
class RegistroGeradores;
class MotorGeracao;

// What a headless load is asked for: the load's parameters (kind 0, 1, 2 or 8; the output folder is where
// the files go, directly) and the files.
struct ParametrosLote {
    ParametrosCarga carga;
    QStringList arquivos; // file names without ".XML" asked for; empty: every file of the kind
};

// The headless run of a whole load from a parameter packet, with no screen and no pre-checks: the same
// checks of the whole load (RegistroGeradores::avisos), generators and pipeline as the generator form,
// under PoliticaGeracao::semTela() (files directly into the output folder, errors never stop a file, no
// primary-key check, every log record kept, coded log entries). The MD5 rows go to TDM::CdsHash and
// HASH_ARQUIVOS_XMLS.TXT is written in the folder.
// A stop asked through the notifier (pararSolicitado) lets the file being written end whole, passes the
// rest and writes no MD5 list; contexto().Parar tells such a run.
//
// Parameter packet (one row is enough; every row is read in turn and the last one's values stay): TIPOARQ
// (the load kind's text: "PEÇAS DE PLANEJAMENTO", "CARGA INICIAL", "CARGA MENSAL" or "CARGA DE ENVIO
// IMEDIATO"), ENTIDADE, PATHXML (ending in "\"), DIA, MES, ANO, DTEMP ("dd.mm.yyyy") and one Boolean
// column per file of the kind, named by the kind's prefix ("Pla-", "Ini-", "Mes-", "Ime-") and the file
// name without ".XML" ("Mes-EMPENHO"); true asks for the file.
class TdmArqs
{
  public:
    TdmArqs(TDM &dm, TDMAplic2017 &dados, RegistroGeradores &registro);
    ~TdmArqs();
    TdmArqs(const TdmArqs &) = delete;
    TdmArqs &operator=(const TdmArqs &) = delete;

    // The reference folder the checks read. By default the one the parameter file beside the program names,
    // found by the checks without changing anything (localizarPastaReferencia); what the program's start-up
    // changes there (arrumarPastaReferencia) is made once the checks have passed (arrumar), and not at all
    // for a folder given here.
    void definirPastaReferencia(std::function<QString()> f) { m_pastaReferencia = std::move(f); }
    // Where the run reports (not owned); by default the silent notifier.
    void definirNotificador(NotificadorGeracao *n) { m_notificador = n ? n : &m_silencioso; }

    // Runs the load of the packet: reads it once into the load's parameters and runs them (gerar). Throws
    // ErroAplicacao when the packet lacks a column it needs, holds a value the load cannot take or fails a
    // check of verificar (before anything is written) and lets a generator's exception through (files written
    // before stay, no MD5 list is written).
    void Gera_arquivos(const TabelaMemoria &Dados);
    // What the checks accepted: the files asked for in the run's order and the reference folder, found once
    // by the checks; the adjustments and the load both read that folder.
    struct CargaAceita {
        QList<ItemListaXML> itens;
        QString pastaReferencia;
        bool arrumada = false; // arrumar ran for it
    };

    // The checks that refuse a load before anything is written (verificar), then the load of the parameters.
    // Lets a generator's exception through.
    void gerar(const ParametrosLote &p);
    // The load of a run verificar accepted, with the reference folder it found (arrumar first, when it has
    // not run yet). Lets a generator's exception through.
    void gerar(const ParametrosLote &p, CargaAceita &aceita);
    // The checks that refuse a load of the parameters, making and writing nothing: a kind the module does
    // not run, a file the kind does not call, a reference folder that is not there or holds no tables (the
    // one the run reads) and an output folder that is not one, cannot be made or cannot be written in.
    // Throws ErroAplicacao naming what is wrong.
    CargaAceita verificar(const ParametrosLote &p);
    // Once verificar has accepted the run: what the program's start-up changes in the reference folder and
    // beside the program (arrumarPastaReferencia: an older PARAM_TCEMT.XML copied to PARAM_TCEMT_PCASP.XML, a
    // folder ending in "APLIC_XML\" replaced by TOLVEX's, the obsolete tables deleted), which the checks
    // only read; the folder they found is what the file then names. Nothing for a folder given by
    // definirPastaReferencia. Made once per accepted run, before anything reads the folder.
    void arrumar(CargaAceita &aceita);

    // The parameter packet of a load, for a caller that hands the module a packet. Throws ErroAplicacao for
    // a kind the module does not run or a file the kind does not call.
    static TabelaMemoria montarPacote(const ParametrosLote &p, const RegistroGeradores &registro);
    // The column prefix of a load kind's text ("Mes-"); empty for a kind the module does not run.
    static QString prefixoTipo(const QString &tipoArq);

    // ---- after a run ----------------------------------------------------------------------------------
    // The log: erro, descricao, tipo ("E" or "A"), Arquivo, linha, problema, solucao; every entry kept.
    TabelaMemoria CdsLog;
    const ContextoGeracao &contexto() const { return m_ctx; }
    // The files written, in the order they were written (names as "EMPENHO.XML").
    const QStringList &arquivosGerados() const { return m_gerados; }
    // The folder the files went to (the output folder itself: the headless run makes no folder per kind).
    const QString &pastaCarga() const { return m_pastaCarga; }

  private:
    // The files of the kind in the headless order, each ticked when asked for. Throws ErroAplicacao for a
    // kind the module does not run or a name the kind does not call.
    QList<ItemListaXML> itensPedidos(const ParametrosLote &p) const;
    CargaAceita verificado(const ParametrosCarga &carga, QList<ItemListaXML> itens);
    void executar(const ParametrosCarga &parametros, CargaAceita &aceita);

    TDM &m_dm;
    TDMAplic2017 &m_dados;
    RegistroGeradores &m_registro;
    NotificadorGeracao m_silencioso;
    NotificadorGeracao *m_notificador = &m_silencioso;
    std::function<QString()> m_pastaReferencia;
    ContextoGeracao m_ctx;
    QStringList m_gerados;
    QString m_pastaCarga;
};

// Ret of the headless run: as Ret except kind "VNA" with at most two decimals, whose value is cut (not
// rounded) to two decimals and printed with the given number of decimals (one when the size is 1), without
// thousands separators and with a decimal point. A "VNA" mark of more than two decimals is written as Ret
// writes it.
QString Ret_MT(const QString &tipo, const QString &valor, int tamanho);
