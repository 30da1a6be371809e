/*
 * Fills the plain data records from which a data-entry register is described. The factory
 * functions set the members that tell one kind of field or lookup from another and leave the rest
 * at the defaults of their structs, so a caller adds its exceptions to the returned copy. The
 * texts that differ between the two generations are kept in two constant tables, and the
 * required-field message is put together from them on demand. The key policy is derived apart,
 * from the description of a chain.
 */
#include "DescricaoCadastro.h"

#include "CadeiaDados.h"

// Both tables are built at the first call and live to the end of the program, so the reference
// returned may be kept. A value other than Nova gets the older table.
const TextosGeracao &TextosGeracao::de(GeracaoCadastro g)
{
    // The two success texts stay empty here, which is what makes a save or a deletion of this
    // generation silent.
    static const TextosGeracao nova = [] {
        TextosGeracao t;
        t.nomeIncluir = QStringLiteral("BtnIncluir");
        t.nomeAlterar = QStringLiteral("BtnAlterar");
        t.nomeExcluir = QStringLiteral("BtnExcluir");
        t.fecharConsulta = QStringLiteral("Fechar");
        t.fecharEdicao = QStringLiteral("Cancelar");
        t.semRegistroAlterar = QStringLiteral("Não há Registros para Alterar!");
        t.semRegistroExcluir = QStringLiteral("Não há Registros para Excluir!");
        t.tituloSemRegistro = QStringLiteral("Atenção");
        t.erroGravar = QStringLiteral("Erro ao Gravar o Registro!");
        t.erroExcluir = QStringLiteral("Erro ao Excluir o Registro!");
        t.sufixoObrigatorio = QStringLiteral("!");
        return t;
    }();
    static const TextosGeracao antiga = [] {
        TextosGeracao t;
        t.nomeIncluir = QStringLiteral("RzBitBtn1");
        t.nomeAlterar = QStringLiteral("RzBitBtn4");
        t.nomeExcluir = QStringLiteral("RzBitBtn3");
        t.fecharConsulta = QStringLiteral("Fecha&r");
        t.fecharEdicao = QStringLiteral("Cancela&r");
        t.semRegistroAlterar = QStringLiteral("Não existem registros para alterar!!!");
        t.semRegistroExcluir = QStringLiteral("Não existem registros para excluir!!!");
        t.tituloSemRegistro = QStringLiteral("Informação");
        t.semRegistroInformacao = true;
        t.erroGravar = QStringLiteral("Erro ao Gravar o Regitro!!!");
        t.erroExcluir = QStringLiteral("Erro ao Excluir o Regitro!!!");
        t.sucessoGravar = QStringLiteral("Registro Gravado com Sucesso!!!");
        t.sucessoExcluir = QStringLiteral("Registro Excluído com Sucesso!!!");
        t.sufixoObrigatorio = QStringLiteral("!!!");
        return t;
    }();
    return g == GeracaoCadastro::Nova ? nova : antiga;
}

// The first match wins, whatever the letter case of the name. The pointer leads into campos: it
// must not be used after that list is changed or the description is gone.
const CampoCadastro *DescricaoCadastro::campo(const QString &coluna) const
{
    for (const CampoCadastro &c : campos)
        if (c.campo.compare(coluna, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString DescricaoCadastro::mensagemObrigatorio(const CampoCadastro &c) const
{
    // An empty message comes back empty, so the field stays optional, and a text of the field's
    // own comes back as it is. Only "*" goes on: with the caption "Nome", the older generation
    // gives "Campo Nome Obrigatório!!!".
    if (c.obrigatorio != u"*")
        return c.obrigatorio;
    return QStringLiteral("Campo ") + c.rotulo + QStringLiteral(" Obrigatório") +
           TextosGeracao::de(geracao).sufixoObrigatorio;
}

DescricaoCadastro cadastroAntigo(const QString &classe, const QString &titulo, const QString &cadeia,
                                 PoliticaChave chave)
{
    DescricaoCadastro d;
    d.classe = classe;
    // Drops the first character, whatever it is: "TFrmRPPSInvest" gives "FrmRPPSInvest".
    d.objeto = classe.mid(1);
    d.titulo = titulo;
    d.cadeia = cadeia;
    d.geracao = GeracaoCadastro::Antiga;
    d.chave = chave;
    return d;
}

CampoCadastro campoCadastro(const QString &coluna, const QString &controle, const QString &rotulo,
                            TipoControleCadastro tipo, QList<ItemLista> itens, const QString &obrigatorio)
{
    CampoCadastro c;
    c.campo = coluna;
    c.nomeControle = controle;
    c.rotulo = rotulo;
    c.controle = tipo;
    c.itens = std::move(itens);
    c.obrigatorio = obrigatorio;
    return c;
}

CampoCadastro campoMascara(const QString &coluna, const QString &controle, const QString &rotulo,
                           const QString &mascara, const QString &obrigatorio)
{
    // The control kind is fixed here, since the mask is only meant for a Mascara field.
    CampoCadastro c = campoCadastro(coluna, controle, rotulo, TipoControleCadastro::Mascara, {}, obrigatorio);
    c.mascara = mascara;
    return c;
}

PesquisaCadastro pesquisaEntidade(const QString &coluna, const QString &botao)
{
    PesquisaCadastro p;
    p.tipo = TipoPesquisa::Entidade;
    p.campo = coluna;
    p.nomeBotao = botao;
    return p;
}

// The label's name and the description column are not set here; a register that shows the
// description beside the code fills in nomeRotulo and campoDescricao itself.
PesquisaCadastro pesquisaReferencia(const QString &coluna, const QString &botao, const QString &titulo,
                                    const QString &arquivo, const QString &campoCodigo)
{
    PesquisaCadastro p;
    p.tipo = TipoPesquisa::TabelaReferencia;
    p.campo = coluna;
    p.nomeBotao = botao;
    p.titulo = titulo;
    p.arquivo = arquivo;
    p.campoCodigo = campoCodigo;
    return p;
}

PesquisaCadastro pesquisaConsulta(const QString &coluna, const QString &botao, const QString &titulo,
                                  const QString &sqlLista, QList<QPair<QString, QString>> copiar,
                                  const QString &sqlExiste, bool codigoInteiro)
{
    PesquisaCadastro p;
    p.tipo = TipoPesquisa::Consulta;
    p.campo = coluna;
    p.nomeBotao = botao;
    p.titulo = titulo;
    p.sqlLista = sqlLista;
    // Each pair names the column of the picked row first and the chain's column second.
    p.copiar = std::move(copiar);
    p.sqlExiste = sqlExiste;
    p.codigoInteiro = codigoInteiro;
    return p;
}

PoliticaChave politicaDaCadeia(const DescricaoCadeia &cadeia)
{
    // Tested first, so a chain that sends code 0 on a new row keeps CodigoDoBanco even when it
    // also names key fields.
    if (cadeia.codigoZeroNoNovo)
        return PoliticaChave::CodigoDoBanco;
    return cadeia.camposChave.isEmpty() ? PoliticaChave::SemChave : PoliticaChave::ChaveNatural;
}
