#pragma once

#include <QDate>
#include <QString>

// What one load is made of, checked once by the driver that asks for it (the generator form's run, the
// headless run) and then only read: the load kind, the entity as the number the queries bind, the
// exercise, the period (month, its last day and bimester, or the sending date of the immediate-delivery
// load) and the output folder. Every getter answers what criar checked; nothing changes it afterwards. The
// texts are the ones the files and queries take as they are (two-digit month, "dd.mm.yyyy" date, folder
// with its final separator); the numbers are the same values for the readers that bind or compare them.
class ParametrosCarga
{
  public:
    // What a driver asks for, already read from its own input (command line, packet, form boxes).
    struct Pedido {
        int tipoCarga = -1;
        int entidade = 0;     // 0: every entity
        int ano = 0;          // the exercise
        int mes = 0;          // month of the monthly load, 1 to 12; the other kinds ignore it
        QDate dataTempestivo; // sending date of the immediate-delivery load
        QString textoMes;     // the month box's text ("01 - JANEIRO"); empty in the headless run
        QString pastaSaida;   // output folder
    };

    // No load: kind -1, every entity, empty texts.
    ParametrosCarga() = default;

    // The parameters of the request. Throws ErroAplicacao, naming what is wrong, for a kind that is not one
    // of the nine, a negative entity, a year outside 1900..9999, a monthly load without a month 1 to 12, an
    // immediate-delivery load without a valid sending date, or no output folder.
    static ParametrosCarga criar(const Pedido &pedido);

    int tipoCarga() const { return m_tipoCarga; }
    // The kind's text ("CARGA MENSAL"): the load folder's name and the log's TIPOARQUIVO.
    QString textoTipo() const { return m_textoTipo; }
    bool cargaMensal() const;
    // The entity the queries bind; 0 for every entity.
    int entidade() const { return m_entidade; }
    // The exercise, four digits ("2017"), and as a number.
    QString ano() const { return m_ano; }
    int numeroAno() const { return m_numeroAno; }
    // The period: two-digit month ("00", "01".."12", "99", ...), its last day and bimester, as the kind
    // gives them (the monthly load's from its month, the immediate-delivery load's from its date).
    QString mes() const { return m_mes; }
    int numeroMes() const { return m_numeroMes; } // mes() as a number: 0 with no load
    QString dia() const { return m_dia; }
    QString bimestre() const { return m_bimestre; }
    // Sending date of the immediate-delivery load, "dd.mm.yyyy"; empty for the other kinds.
    QString dataTempestivo() const { return m_dataTempestivo; }
    // The same date as a date; invalid for the other kinds.
    QDate dataEnvio() const { return m_dataEnvio; }
    // The month box's text ("01 - JANEIRO"), which names the monthly load's folder.
    QString textoMes() const { return m_pedido.textoMes; }
    // Output folder, ending in its separator ("\" added to one asked for without).
    QString pastaSaida() const { return m_pastaSaida; }

    // What the driver asked for, as criar took it: the same parameters with one thing changed are
    // criar(pedido() with the change), checked again.
    const Pedido &pedido() const { return m_pedido; }

    // The same parameters for another entity (checked as criar checks it).
    ParametrosCarga comEntidade(int entidade) const;

  private:
    Pedido m_pedido;
    int m_tipoCarga = -1;
    QString m_textoTipo;
    int m_entidade = 0;
    QString m_ano;
    int m_numeroAno = 0;
    QString m_mes;
    int m_numeroMes = 0;
    QString m_dia;
    QString m_bimestre;
    QString m_dataTempestivo;
    QDate m_dataEnvio;
    QString m_pastaSaida;
};
