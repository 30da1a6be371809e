/*
 * Builds register descriptions out of string literals: cadastroAntigo makes the base description,
 * and comLeiVerificada adds the law check to one that already exists. Class, column, control and
 * chain names go through QLatin1String and so must stay within Latin-1, while titles, labels and
 * messages are decoded as UTF-8 and may carry accents.
 */
#include "MontagemCadastro.h"

QList<ItemLista> itensLista(std::initializer_list<const char *> textos)
{
    QList<ItemLista> l;
    for (const char *t : textos)
        l.append({QString::fromUtf8(t)});
    return l;
}

CampoCadastro campoAntigo(const char *coluna, const char *controle, const char *rotulo,
                          const char *obrigatorio, TipoControleCadastro tipo, QList<ItemLista> lista)
{
    return campoCadastro(QLatin1String(coluna), QLatin1String(controle), QString::fromUtf8(rotulo), tipo,
                         std::move(lista), QString::fromUtf8(obrigatorio));
}

QList<ColunaCadastro> colunasGrade(std::initializer_list<std::pair<const char *, const char *>> colunas)
{
    QList<ColunaCadastro> g;
    for (const auto &[campo, titulo] : colunas)
        g.append({QLatin1String(campo), QString::fromUtf8(titulo)});
    return g;
}

DescricaoCadastro cadastroAntigo(const char *classe, const char *titulo, const char *cadeia)
{
    DescricaoCadastro d;
    d.classe = QLatin1String(classe);
    // Drops the first letter of the class name: "TFrmRPPSInvest" gives "FrmRPPSInvest".
    d.objeto = d.classe.mid(1);
    d.titulo = QString::fromUtf8(titulo);
    d.cadeia = QLatin1String(cadeia);
    d.geracao = GeracaoCadastro::Antiga;
    d.chave = PoliticaChave::SemChave;
    CampoCadastro entidade = campoAntigo("EMPRESA", "DBEdit4", "Entidade", "Campo Entidade Obrigatório!!!");
    entidade.largura = 6;
    // Both lists are assigned whole here, so a register's further fields and lookups have to be
    // appended after this call.
    d.campos = {entidade};
    d.pesquisas = {pesquisaEntidade(QStringLiteral("EMPRESA"), QStringLiteral("Locempresa"))};
    return d;
}

void comLeiVerificada(DescricaoCadastro &d, const QString &colunaAno)
{
    PesquisaCadastro lei;
    lei.tipo = TipoPesquisa::Lei;
    lei.campo = QStringLiteral("LEI_NUMERO");
    lei.nomeBotao = QStringLiteral("LocLEI");
    lei.titulo = QStringLiteral("Pesquisar Leis");
    // Appended, so the entity lookup stays; a second call on the same description would add the
    // law lookup twice.
    d.pesquisas.append(lei);
    d.campoLeiNumero = QStringLiteral("LEI_NUMERO");
    d.campoLeiAno = colunaAno;
}
