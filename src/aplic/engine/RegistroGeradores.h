#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class ContextoGeracao;

// The body of a generator: works on the run's context through the pipeline's services.
using FuncaoGerador = std::function<void(ContextoGeracao &)>;

// How a generator takes part in one load kind: where the driver calls it and where its item stands in the
// kind's file list. A kind may list a file that it never generates, or call a generator whose file it
// does not list (the call then only advances the progress).
struct ParticipacaoCarga {
    int tipoCarga = -1;
    int ordem = 0;      // position in the kind's call order, from 1; 0 when the kind does not call it
    int item = 0;       // position of its item in the kind's file list, from 1; 0 when the list has none
    int ordemLote = 0;  // position in the headless run's call order of the kind, from 1; 0 when not called
    QString observacao; // text after the file name in the item (" (Novo 2015)", " (Vetado)"...), or empty
};

// One generator method of the generator form, as the registry knows it.
struct GeradorRegistrado {
    QString metodo;  // "EMPENHO", "PREVISAO_RECEITA_NOVO"
    QString arquivo; // "EMPENHO.XML", "PREVISAO_RECEITA.XML"
    QString layout;  // dataset of TDMAplic2017 it fills; empty when it has none
    // A second file that the generator writes at its end, with no item and no call of its own.
    QString arquivoCompanheiro;
    QString layoutCompanheiro;
    // Names its file and only advances the progress (the file is produced elsewhere, vetoed or not
    // built): never writes an APLIC file, whatever the ticks.
    bool semEscrita = false;
    QList<ParticipacaoCarga> participacoes; // in load-kind order

    const ParticipacaoCarga *participacao(int tipoCarga) const;
    bool chamadoEm(int tipoCarga) const;
    // Its item's text in the kind's file list ("CONTRATO_FISCAL (Novo 2015)"); empty when none.
    QString textoItem(int tipoCarga) const;
};

// One item of the visible file list of a load kind.
struct ItemListaArquivos {
    QString texto;           // as the list shows it: the file name without ".XML" and its remark
    QString arquivo;         // the file it stands for
    QString metodo;          // the generator of the file in that kind
    bool marcado = false;    // tick when "Marcar/Desmarcar Todos." is on (the form's default)
    bool habilitado = false; // payroll and vetoed items are shown disabled and never ticked
};

// The generators of the generator form as data: for each one its method, file, layout, the load kinds
// that call or list it and whether it writes anything. The file lists of the form, the call order of the
// run and the headless run all derive from this one table. Generator bodies are bound later by method
// name; one not bound yet is a row that only advances the progress.
class RegistroGeradores
{
  public:
    // Builds the registry from the table; throws ErroAplicacao when the table contradicts itself (two
    // generators in one place of a list or of a call order, gaps, unknown remark or kind).
    RegistroGeradores();
    RegistroGeradores(const RegistroGeradores &) = delete;
    RegistroGeradores &operator=(const RegistroGeradores &) = delete;

    // Every generator, ordered by method name.
    const QList<GeradorRegistrado> &geradores() const { return m_geradores; }

    // The kind's file list in display order. Without mostrarIgnorados the payroll and vetoed items are
    // left out ("Mostrar Ignorados" unticked). Empty for an unknown kind.
    QList<ItemListaArquivos> listaArquivos(int tipoCarga, bool mostrarIgnorados = true) const;
    // The generators the driver calls for the kind, in its order. Empty for an unknown kind.
    QList<const GeradorRegistrado *> ordemChamada(int tipoCarga) const;
    // The generators the headless run calls for the kind, in its order: a subset of ordemChamada. Empty
    // for a kind the headless run does not make.
    QList<const GeradorRegistrado *> ordemLote(int tipoCarga) const;
    // The generators that never write an APLIC file, in table order.
    QList<const GeradorRegistrado *> geradoresSemEscrita() const;

    // By method name, without regard to case; nullptr when unknown.
    const GeradorRegistrado *porMetodo(const QString &metodo) const;
    // Every generator that writes the file (with or without ".XML", without regard to case), its
    // companion files included.
    QList<const GeradorRegistrado *> porArquivo(const QString &arquivo) const;
    // The generator that serves the file in the kind (called by it or listed in it); nullptr when none.
    const GeradorRegistrado *porArquivo(const QString &arquivo, int tipoCarga) const;

    // Binds a generator body to its method; throws ErroAplicacao for a method the table does not know,
    // so a misspelt name never leaves a file silently empty. A second binding replaces the first.
    void registrarGerador(const QString &metodo, FuncaoGerador funcao);
    bool vinculado(const QString &metodo) const;
    // The bound body, or nullptr: the call then only advances the progress. The pointer holds until the
    // next registrarGerador.
    const FuncaoGerador *funcao(const QString &metodo) const;

    // A check of the load as a whole, which the drivers (the form's run and the headless run) call before
    // the first generator of every load, whatever files are ticked: it tells in the log what the database
    // holds for the load that no file of it sends. By name, in the order first registered; a second
    // registration under a name replaces the first.
    void registrarAviso(const QString &nome, FuncaoGerador aviso);
    QList<const FuncaoGerador *> avisos() const;

    // True for an item the form shows disabled and unticked: its text ends (ignoring case) in
    // "(VETADO)" or "(FOLHA PAGTO.)".
    static bool itemIgnorado(const QString &textoItem);
    // The remarks a file-list item may carry, in the order the pipeline tries them when it looks up a
    // file name in the list.
    static const QStringList &observacoesLista();

  private:
    QList<GeradorRegistrado> m_geradores;
    QHash<QString, int> m_porMetodo;         // upper-case method → index
    QHash<QString, QList<int>> m_porArquivo; // upper-case file name without ".XML" → indices
    QHash<QString, FuncaoGerador> m_funcoes; // upper-case method → body
    QList<std::pair<QString, FuncaoGerador>> m_avisos;
};
