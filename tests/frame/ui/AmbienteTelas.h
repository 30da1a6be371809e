#pragma once

// Fixture of the screen tests that work on a database: a program folder of their own with VORN.INI, a copy
// of the template database in <pasta>/ARQ2017/VORN2017.FDB, the data module reached through the INI as the
// program reaches it, a recording notifier, and a reference folder <pasta>/TOLVEX/MT/ named by
// PARAM_TCEMT_PCASP.XML. A second connection ("another user") reads what was committed.

#include "ApoioBanco.h"
#include "BaseDados.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>

class AmbienteTelas
{
  public:
    // False (with motivo set) when the folder, the copy or the INI could not be made.
    bool preparar()
    {
        m_pasta = std::make_unique<QTemporaryDir>();
        if (!m_pasta->isValid())
            return falha(QStringLiteral("pasta temporária"));
        SistemaArquivos::definirPastaPrograma(pasta());
        if (copiarBancoModelo(pasta() + QStringLiteral("ARQ2017"), QStringLiteral("VORN2017.FDB")).isEmpty())
            return falha(QStringLiteral("cópia do banco modelo"));
        QFile ini(pasta() + QStringLiteral("VORN.INI"));
        if (!ini.open(QIODevice::WriteOnly))
            return falha(QStringLiteral("VORN.INI"));
        ini.write("[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=" + pasta().toUtf8() + "\r\n");
        ini.close();
        notificador.registros.clear();
        notificador.respostas.clear();
        m_escopo = std::make_unique<NotificadorNoEscopo>(&notificador);
        m_dm = std::make_unique<TDM>();
        Erros = 0;
        return true;
    }

    void liberar()
    {
        m_dm.reset();
        m_escopo.reset();
        SistemaArquivos::definirPastaPrograma(QString());
        m_pasta.reset();
    }

    QString pasta() const { return m_pasta->path() + QLatin1Char('/'); }
    QString pastaReferencia() const { return pasta() + QStringLiteral("TOLVEX/MT/"); }
    QString motivo;
    NotificadorGravador notificador;
    TDM &dm() { return *m_dm; }

    // The reference folder with PARAM_TCEMT_PCASP.XML pointing at it, and the tables given.
    bool criarReferencia(const QList<QPair<QString, TabelaMemoria>> &tabelas = {})
    {
        if (!QDir().mkpath(pastaReferencia()))
            return falha(QStringLiteral("pasta de referência"));
        TabelaMemoria parametros({DefCampo::texto(QStringLiteral("LOCAL_APLIC"), 255)});
        parametros.acrescentar({pastaReferencia()});
        parametros.mesclarAlteracoes();
        salvarPacote(parametros, pasta() + QStringLiteral("PARAM_TCEMT_PCASP.XML"), FormaPacote::XmlUtf8);
        for (const auto &[nome, tabela] : tabelas)
            salvarPacote(tabela, pastaReferencia() + nome, FormaPacote::XmlUtf8);
        return true;
    }

    // VERSAO.XML of the reference folder as the auxiliary-files installer delivers it: the least version the
    // program takes.
    static TabelaMemoria versaoReferencia()
    {
        TabelaMemoria t({DefCampo::inteiro(QStringLiteral("VERSAO"))});
        t.acrescentar({800192});
        t.mesclarAlteracoes();
        return t;
    }

    // A statement as another user of the database, committed at once; the first value of a SELECT.
    static QVariant outro(const QString &sql, const QVariantList &valores = {})
    {
        ConexaoPrivada c = abrirConexaoPrivada();
        if (!c.aberta())
            return QStringLiteral("<sem conexão: %1>").arg(c.erro());
        QSqlQuery q(c.banco());
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        q.prepare(sql);
        for (const auto &v : valores)
            q.addBindValue(v);
        if (!q.exec())
            return QStringLiteral("<falhou: %1>").arg(q.lastError().text());
        return q.isSelect() && q.next() ? q.value(0) : QVariant(true);
    }

    // Every row of a SELECT as another user, each row's values joined by "|" (null as "<null>").
    static QStringList linhas(const QString &sql, const QVariantList &valores = {})
    {
        ConexaoPrivada c = abrirConexaoPrivada();
        QStringList r;
        if (!c.aberta())
            return {QStringLiteral("<sem conexão>")};
        QSqlQuery q(c.banco());
        q.prepare(sql);
        for (const auto &v : valores)
            q.addBindValue(v);
        if (!q.exec())
            return {QStringLiteral("<falhou: %1>").arg(q.lastError().text())};
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.record().count(); ++i)
                campos << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            r << campos.join(QLatin1Char('|'));
        }
        return r;
    }

    // DDL as the owner of the database (SYSDBA, embedded): triggers that make the database refuse a write.
    bool ddl(const QStringList &comandos)
    {
        const QString nome = QStringLiteral("ddl_testes");
        bool ok = true;
        {
            QSqlDatabase db = abrirBancoEmbutido(pasta() + QStringLiteral("ARQ2017/VORN2017.FDB"), nome);
            ok = db.isOpen();
            for (const QString &c : comandos) {
                if (!ok)
                    break;
                QSqlQuery q(db);
                ok = q.exec(c);
                if (!ok)
                    motivo = q.lastError().text();
            }
            db.close();
        }
        fecharConexao(nome);
        return ok;
    }

    // The texts the notifier recorded since the last call, and clears them.
    QStringList mensagens()
    {
        const QStringList r = notificador.textos();
        notificador.registros.clear();
        return r;
    }

    // Runs acao on the modal dialog of class T that the next statement opens: exec() shows the dialog
    // before its event loop runs the queued call. Nothing happens when no such dialog is up by then.
    template <typename T> static void quandoAbrir(std::function<void(T *)> acao)
    {
        QTimer::singleShot(0, [acao] {
            if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget()))
                acao(d);
        });
    }

    // The texts of the window's labels that begin with one of inicios (a register's notes), in the
    // window's order.
    static QStringList rotulos(const QWidget &janela, std::initializer_list<QStringView> inicios)
    {
        QStringList r;
        for (const QLabel *l : janela.findChildren<QLabel *>())
            if (std::any_of(inicios.begin(), inicios.end(),
                            [l](QStringView inicio) { return l->text().startsWith(inicio); }))
                r << l->text();
        return r;
    }

  private:
    bool falha(const QString &o)
    {
        motivo = o;
        return false;
    }

    std::unique_ptr<QTemporaryDir> m_pasta;
    std::unique_ptr<NotificadorNoEscopo> m_escopo;
    std::unique_ptr<TDM> m_dm;
};
