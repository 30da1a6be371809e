#pragma once

#include <QProcess>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Um servidor Firebird 3 só do teste, ouvindo em 127.0.0.1 numa porta livre, com uma cópia própria da
// instalação e do banco de segurança (a instalação do sistema não é tocada). A senha do SYSDBA é sorteada a
// cada servidor. O servidor sobe no construtor (confira ativo() e erro()) e é parado pelo id do processo no
// destrutor, com esperas limitadas; a pasta temporária é apagada em seguida.
class ServidorFirebirdTeste
{
  public:
    ServidorFirebirdTeste();
    ~ServidorFirebirdTeste();
    ServidorFirebirdTeste(const ServidorFirebirdTeste &) = delete;
    ServidorFirebirdTeste &operator=(const ServidorFirebirdTeste &) = delete;

    bool ativo() const;
    QString erro() const { return m_erro; }
    quint16 porta() const { return m_porta; }
    QString usuario() const { return QStringLiteral("SYSDBA"); }
    QString senha() const { return m_senha; }
    qint64 pid() const;
    // Pasta temporária do servidor, onde o teste pode pôr os bancos que ele vai servir.
    QString pasta() const;

    // Conexão QIBASE a 127.0.0.1/<porta>:<arquivo> como SYSDBA com a senha dada (WIN1252). Devolvida mesmo
    // quando a abertura falha: o chamador confere isOpen() e lastError().
    QSqlDatabase conectar(const QString &arquivo, const QString &nomeConexao, const QString &senha) const;

    // Para o servidor (também feito pelo destrutor); pode ser chamado mais de uma vez.
    void parar();

  private:
    bool iniciar();
    bool prepararInstalacao();
    bool definirSenha();
    bool subir();

    QTemporaryDir m_temp;
    QString m_raiz;
    QString m_seguranca;
    QString m_travas;
    QString m_senha;
    quint16 m_porta = 0;
    std::unique_ptr<QProcess> m_processo;
    QString m_erro;
};
