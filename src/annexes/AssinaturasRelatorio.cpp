/*
 * Keeps the signature blocks of the entities in one table that mirrors a packet file, and asks
 * about missing ones before an annex prints. abrir loads the whole file or creates it, registro
 * turns a row into three blocks, and gravar writes a changed copy to disk before taking it into
 * memory. Codes pass through normalizarCodigo when stored and when looked up, so one entity has
 * one spelling. doCadastro stands apart: it fills a block from the entity register in the database
 * and does not touch the file.
 */
#include "AssinaturasRelatorio.h"

#include "BaseDados.h"
#include "CaminhoDB.h"
#include "ErroAplicacao.h"
#include "Funcoes.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "ProvedorDados.h"
#include "SistemaArquivos.h"

AssinaturasRelatorio::AssinaturasRelatorio()
    : AssinaturasRelatorio(CaminhoDB(QStringLiteral("D")) + NOME_ARQUIVO)
{
}

AssinaturasRelatorio::AssinaturasRelatorio(QString arquivo) : m_arquivo(std::move(arquivo))
{
    m_tabela.definirCampos(campos());
}

QString AssinaturasRelatorio::arquivo() const
{
    // The data folder keeps the suite's Windows separators; the file on disk is found at every use.
    return SistemaArquivos::caminhoReal(m_arquivo);
}

QList<DefCampo> AssinaturasRelatorio::campos()
{
    return TDM::camposAssinatura();
}

QString AssinaturasRelatorio::normalizarCodigo(const QString &codigo)
{
    // The trip through int drops leading zeros, so "0012" and "12" both become "12", and text that
    // toInt cannot read becomes "0".
    return QString::number(StrZero1(codigo, 4).toInt());
}

const QList<PapelAssinatura> &AssinaturasRelatorio::papeis()
{
    // The position in this list is what the file stores in TIPO_ and what doCadastro takes as
    // papel, so new roles go at the end: moving one would change the meaning of records already
    // saved.
    static const QList<PapelAssinatura> lista = {
        {QString(), QString()},
        {QStringLiteral("AUTORIDADE"), QStringLiteral("AUTORID")},
        {QStringLiteral("CONTADOR"), QStringLiteral("CONT")},
        {QStringLiteral("TESOUREIRO"), QStringLiteral("TESOU")},
        {QStringLiteral("AUTORIZADOR DE DESPESA"), QStringLiteral("ORDENA")},
        {QStringLiteral("SECRETÁRIO DE FINANÇAS"), QStringLiteral("FINAN")},
    };
    return lista;
}

void AssinaturasRelatorio::abrir()
{
    const QString real = arquivo();
    if (!SistemaArquivos::existeArquivo(real)) {
        // The empty table is written first and kept only once that worked, so a failed creation
        // leaves m_aberto and m_tabela as they were.
        TabelaMemoria vazia(campos());
        try {
            salvarPacote(vazia, real, FormaPacote::Binario);
        } catch (const ErroAplicacao &e) {
            throw ErroAplicacao(QStringLiteral("Não foi possível criar o arquivo de assinaturas \"%1\".\r%2")
                                    .arg(real, e.mensagem()));
        }
        m_tabela = vazia;
        m_aberto = true;
        return;
    }
    TabelaMemoria lida;
    try {
        lida = lerPacote(real);
    } catch (const ErroAplicacao &e) {
        throw ErroAplicacao(QStringLiteral("Não foi possível ler o arquivo de assinaturas \"%1\".\r%2")
                                .arg(real, e.mensagem()));
    }
    // Each expected field must be there, since registro() and gravar() address the columns by
    // name; extra fields pass.
    for (const DefCampo &c : campos())
        if (!lida.temCampo(c.nome))
            throw ErroAplicacao(
                QStringLiteral("O arquivo de assinaturas \"%1\" não tem o campo %2.").arg(real, c.nome));
    m_tabela = std::move(lida);
    m_tabela.limparFiltro();
    m_aberto = true;
}

std::optional<RegistroAssinatura> AssinaturasRelatorio::registro(const QString &codigo) const
{
    const QString cod = normalizarCodigo(codigo);
    const int linha = m_tabela.localizar(QStringLiteral("COD_EMPRESA"), cod);
    if (linha < 0)
        return std::nullopt;
    RegistroAssinatura r;
    r.codigo = cod;
    // Column names are built from prefix and position: for i = 1, the FAZ_, NOME_, CARGO_, CPF_
    // and TIPO_ columns of CENTRO fill blocos[1]. gravar() uses the same pairing, so a change here
    // must be made there too.
    for (size_t i = 0; i < POSICOES.size(); ++i) {
        const QString &p = POSICOES[i];
        AssinaturaGravada &a = r.blocos[i];
        a.bloco.mostrar = m_tabela.valor(linha, QStringLiteral("FAZ_") + p).toBool();
        a.bloco.nome = m_tabela.texto(linha, QStringLiteral("NOME_") + p);
        a.bloco.cargo = m_tabela.texto(linha, QStringLiteral("CARGO_") + p);
        a.bloco.cpf = m_tabela.texto(linha, QStringLiteral("CPF_") + p);
        a.tipo = int(m_tabela.inteiro(linha, QStringLiteral("TIPO_") + p));
    }
    return r;
}

void AssinaturasRelatorio::gravar(const RegistroAssinatura &r)
{
    // The other entities' records come from the file: it is read first when it has not been yet (and a
    // file that cannot be read stops the save instead of being replaced by this one record).
    if (!m_aberto)
        abrir();
    // The edits go to a copy; if the save throws, m_tabela still holds what was last read or
    // written.
    TabelaMemoria nova = m_tabela;
    const QString cod = normalizarCodigo(r.codigo);
    int linha = nova.localizar(QStringLiteral("COD_EMPRESA"), cod);
    if (linha < 0)
        linha = nova.acrescentar();
    nova.definir(linha, QStringLiteral("COD_EMPRESA"), cod);
    for (size_t i = 0; i < POSICOES.size(); ++i) {
        const QString &p = POSICOES[i];
        const AssinaturaGravada &a = r.blocos[i];
        nova.definir(linha, QStringLiteral("FAZ_") + p, a.bloco.mostrar);
        nova.definir(linha, QStringLiteral("NOME_") + p, a.bloco.nome);
        nova.definir(linha, QStringLiteral("CARGO_") + p, a.bloco.cargo);
        nova.definir(linha, QStringLiteral("CPF_") + p, a.bloco.cpf);
        nova.definir(linha, QStringLiteral("TIPO_") + p, a.tipo);
    }
    nova.mesclarAlteracoes();
    // The table in memory changes only once the file holds the record.
    try {
        salvarPacote(nova, arquivo(), FormaPacote::Binario);
    } catch (const ErroAplicacao &e) {
        throw ErroAplicacao(QStringLiteral("Não foi possível gravar o arquivo de assinaturas \"%1\".\r%2")
                                .arg(arquivo(), e.mensagem()));
    }
    m_tabela = std::move(nova);
}

std::optional<BlocoAssinatura> AssinaturasRelatorio::doCadastro(const QSqlDatabase &banco,
                                                                const QString &codigo, int papel)
{
    // Index 0 is the blank entry and has no columns to read, so it gives nothing, like an index
    // past the end of the list.
    if (papel <= 0 || papel >= papeis().size())
        return std::nullopt;
    const TabelaMemoria t =
        ProvedorDados::consultar(banco, QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = ?"),
                                 {normalizarCodigo(codigo).toInt()});
    if (t.vazia())
        return std::nullopt;
    const PapelAssinatura &p = papeis()[papel];
    // A missing column gives the fallback, while a column that exists but is empty gives an empty
    // text. For papel 2 the suffix is CONT: without a CARGO_CONT column the cargo is "CONTADOR",
    // and without NOME_CONT the name stays empty.
    const auto coluna = [&](const QString &prefixo, const QString &semColuna) {
        const int c = t.indiceCampo(prefixo + p.sufixo);
        return c < 0 ? semColuna : t.texto(0, c).trimmed();
    };
    BlocoAssinatura b;
    b.mostrar = true;
    b.nome = coluna(QStringLiteral("NOME_"), QString());
    b.cargo = coluna(QStringLiteral("CARGO_"), p.texto);
    b.cpf = coluna(QStringLiteral("CPF_"), QString());
    return b;
}

bool VerificaAssinatura(AssinaturasRelatorio &assinaturas, const QString &codigo,
                        std::optional<RegistroAssinatura> &registro)
{
    assinaturas.abrir();
    const QString cod = AssinaturasRelatorio::normalizarCodigo(codigo);
    registro = assinaturas.registro(cod);
    if (registro)
        return true;
    const Botao b = notificador().pergunta(
        QStringLiteral(
            "Relatório sem Assinatura definida para a Entidade: \"%1\"\nDeseja definir as assinaturas "
            "agora?\n\nObs.: Caso escolha \"NÃO\" o relatório será apresentado sem as assinaturas.")
            .arg(cod),
        TipoMensagem::Confirmacao, {Botao::Sim, Botao::Nao}, QStringLiteral("Definir Assinaturas?"), {},
        Botao::Nao);
    // Any answer but Sim lets the annex print, with registro still empty.
    return b != Botao::Sim;
}
