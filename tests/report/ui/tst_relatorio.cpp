// O gerenciador dos desenhos guardados de um relatório: a lista com nome, data e padrão, a inclusão com o
// nome perguntado de novo quando em branco, o desenho entregue com o sistema que só se copia (a cópia se
// altera, renomeia, torna padrão e exclui), o padrão e o original, o arquivo de desenho gravado e lido, e a
// cópia de trabalho que AbrirGerenciadorLayout guarda antes de mostrar o gerenciador.
#include "AmbienteTelas.h"
#include "CaminhoDB.h"
#include "LayoutRelatorio.h"
#include "SistemaArquivos.h"
#include "URelatorio.h"

#include <QFile>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace
{

const QString FORM = QStringLiteral("TFrmAnexoXVIII");
const QString REL = QStringLiteral("RelAnexoXVIII");
const QString CANCELAR = QStringLiteral("<cancelar>");

RelatorioComponente relatorioProprio()
{
    RelatorioComponente r;
    r.nome = REL;
    r.descricao.titulo = QStringLiteral("ANEXO XVIII");
    r.descricao.colunas = {{QStringLiteral("Contratado"), 60, Alinhamento::Esquerda},
                           {QStringLiteral("Valor"), 40, Alinhamento::Direita}};
    r.descricao.grupos = {GrupoRelatorio{}};
    r.descricao.grupos[0].linhas = {{QStringLiteral("ANA"), QStringLiteral("1,00")}};
    return r;
}

// A design of the same report in landscape, with other margins and fonts.
LayoutRelatorio paisagem(qreal pontos = 8.5)
{
    LayoutRelatorio l = LayoutRelatorio::daDescricao(relatorioProprio().descricao);
    l.orientacao = QPageLayout::Landscape;
    l.margensMm = QMarginsF(6.35, 5, 6.35, 5);
    l.familiaFonte = QStringLiteral("Courier");
    l.pontosFonte = pontos;
    return l;
}

// The list as the user sees it: name and default flag of each entry.
QStringList lista(const TFRelatorio &f)
{
    QStringList r;
    for (int i = 0; i < f.ListaRelatorios->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = f.ListaRelatorios->topLevelItem(i);
        r << item->text(0) + QLatin1Char(':') + item->text(2);
    }
    return r;
}

bool selecionar(TFRelatorio &f, const QString &nome)
{
    const QList<QTreeWidgetItem *> achados = f.ListaRelatorios->findItems(nome, Qt::MatchExactly, 0);
    if (achados.isEmpty())
        return false;
    f.ListaRelatorios->setCurrentItem(achados.first());
    return true;
}

// The names the manager asks are answered in order; CANCELAR cancels the question.
void responder(TFRelatorio &f, QStringList respostas, QStringList *perguntas = nullptr)
{
    f.perguntarNome = [respostas, perguntas](const QString &pergunta, const QString &inicial) mutable {
        if (perguntas)
            *perguntas << pergunta + QLatin1Char('|') + inicial;
        const QString r = respostas.isEmpty() ? CANCELAR : respostas.takeFirst();
        return r == CANCELAR ? std::nullopt : std::optional<QString>(r);
    };
}

bool entregue(const char *nome, const LayoutRelatorio &layout)
{
    return AmbienteTelas::outro(
               QStringLiteral(
                   "INSERT INTO RB_RELATORIOS (PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, "
                   "FORMULARIO, PADRAO, COMPONENTE, CHAVE_VANTREL) VALUES (0, 0, ?, 1, 42766.75, ?, "
                   "'TFRMANEXOXVIII', 'N', 'RELANEXOXVIII', 7)"),
               {QString::fromUtf8(nome), layout.gravar()}) == QVariant(true);
}

const QString SEGUNDA_LINHA = QStringLiteral("\rSe Desejar Altera-lo Clique em \"Opções\" >> \"Copiar\"");

class TstRelatorio : public QObject
{
    Q_OBJECT

  private slots:
    void init() { QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo)); }
    void cleanup() { m_amb.liberar(); }

    // Importing a layout file twice for the form's report leaves one default among the two entries.
    void importarDuasVezesDeixaUmPadrao()
    {
        TdmRelatorios dm(m_amb.dm());
        const QString pasta = SistemaArquivos::caminhoReal(CaminhoDB(QStringLiteral("RTM")));
        for (int vez = 0; vez < 2; ++vez) {
            QFile f(pasta + QStringLiteral("NOVO.RTM"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(paisagem(8 + vez).gravar());
            f.close();
            QVERIFY(dm.ImportarArquivoLayout(FORM, QStringLiteral("NOVO.RTM"), REL));
        }
        RelatorioComponente original = relatorioProprio(), relatorio = relatorioProprio();
        TFRelatorio f(dm, FORM, QString(), original, relatorio);
        QCOMPARE(lista(f), (QStringList{"NOVO.RTM:N", "NOVO.RTM:S"}));
        QCOMPARE(f.ListaRelatorios->headerItem()->text(0) + QLatin1Char('|') +
                     f.ListaRelatorios->headerItem()->text(1) + QLatin1Char('|') +
                     f.ListaRelatorios->headerItem()->text(2),
                 QStringLiteral("Nome do Relatório|Data/Hora|Padrão"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Gerênciador de Relatórios - VORN 8.0"));
        // The date and time as DD/MM/YYYY HH:MM.
        QVERIFY(QDateTime::fromString(f.ListaRelatorios->topLevelItem(0)->text(1),
                                      QStringLiteral("dd/MM/yyyy HH:mm"))
                    .isValid());
    }

    // "Incluir" asks the name again while it is blank and stores the original design under it; cancelling
    // the question stores nothing.
    void nomeEmBrancoPerguntadoDeNovo()
    {
        TdmRelatorios dm(m_amb.dm());
        RelatorioComponente original = relatorioProprio(), relatorio = relatorioProprio();
        relatorio.descricao.pontosFonte = 12; // the report as the user left it; the original is its design
        TFRelatorio f(dm, FORM, QString(), original, relatorio);
        QStringList perguntas;
        responder(f, {QStringLiteral("   "), QString(), QStringLiteral("VARIANTE")}, &perguntas);
        QVERIFY(!f.BtnOk->isEnabled());
        f.BtnIncluir->click();
        QCOMPARE(m_amb.mensagens(),
                 (QStringList{"Nome de Relatório Inválido", "Nome de Relatório Inválido"}));
        QCOMPARE(perguntas, (QStringList(3, QStringLiteral("Nome do Relatório|"))));
        QCOMPARE(lista(f), QStringList{"VARIANTE:N"});
        const QList<LayoutGravado> gravados = dm.listar(FORM, REL);
        QCOMPARE(LayoutRelatorio::ler(gravados.first().layout),
                 LayoutRelatorio::daDescricao(original.descricao));
        QVERIFY(f.BtnOk->isEnabled());
        f.BtnOk->click();
        QVERIFY(!f.BtnOk->isEnabled());

        responder(f, {CANCELAR});
        f.BtnIncluir->click();
        QCOMPARE(m_amb.mensagens(), QStringList{"Você clicou em \"Cancelar\". O Relatório não foi Salvo"});
        QCOMPARE(dm.listar(FORM, REL).size(), 1);
        QVERIFY(selecionar(f, QStringLiteral("VARIANTE")));
        responder(f, {CANCELAR});
        f.ActCopiar->trigger();
        QCOMPARE(m_amb.mensagens(), QStringList{"Você clicou em \"Cancelar\". O Relatório não foi Salvo"});
        QCOMPARE(dm.listar(FORM, REL).size(), 1);
    }

    // A delivered layout is never deleted, renamed nor changed; its copy is, and becomes the default.
    void entregueSoSeCopia()
    {
        QVERIFY(entregue("DO SISTEMA", paisagem()));
        TdmRelatorios dm(m_amb.dm());
        RelatorioComponente original = relatorioProprio(), relatorio = relatorioProprio();
        TFRelatorio f(dm, FORM, QString(), original, relatorio);
        QVERIFY(selecionar(f, QStringLiteral("DO SISTEMA")));
        // Selecting a variant loads its design into the report.
        QCOMPARE(LayoutRelatorio::daDescricao(relatorio.descricao), paisagem());
        const int doSistema = f.codigoSelecionado();
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList{QStringLiteral("Esse Relatório não Pode ser Excluído") + SEGUNDA_LINHA});
        responder(f, {QStringLiteral("OUTRO NOME")});
        f.ActRenomear->trigger();
        QCOMPARE(m_amb.mensagens(),
                 QStringList{QStringLiteral("Esse Relatório não Pode Sofre Alteração") + SEGUNDA_LINHA});
        QVERIFY(!dm.renomear(doSistema, QStringLiteral("OUTRO NOME")));
        QVERIFY(!dm.alterar(doSistema, paisagem(11)));
        QVERIFY(!dm.excluir(doSistema));

        responder(f, {QStringLiteral("MINHA CÓPIA")});
        f.ActCopiar->trigger();
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(lista(f), (QStringList{"DO SISTEMA:N", "MINHA CÓPIA:N"}));
        const int copia = f.codigoSelecionado();
        QVERIFY(copia != doSistema);
        QVERIFY(dm.alterar(copia, paisagem(11)));
        QStringList perguntas;
        responder(f, {QStringLiteral("CÓPIA RENOMEADA")}, &perguntas);
        f.ActRenomear->trigger();
        QCOMPARE(perguntas, QStringList{"Novo nome do Relatório|MINHA CÓPIA"});
        f.BtnPadrao->click();
        QCOMPARE(lista(f), (QStringList{"CÓPIA RENOMEADA:S", "DO SISTEMA:N"}));
        QCOMPARE(f.codigoSelecionado(), copia);
        QCOMPARE(LayoutRelatorio::daDescricao(relatorio.descricao), paisagem(11));
        DescricaoRelatorio impresso = relatorioProprio().descricao;
        QVERIFY(dm.CarregarLayoutPadrao(FORM, REL, impresso));
        QCOMPARE(impresso.pontosFonte, 11.0);

        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        QCOMPARE(m_amb.mensagens(), QStringList{"Confirma Exclusão do Relatório Selecionado?"});
        QCOMPARE(lista(f), QStringList{"DO SISTEMA:N"});
        QCOMPARE(f.codigoSelecionado(), 0);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // "Original" takes the default away, and the report goes back to its own design.
    void original()
    {
        TdmRelatorios dm(m_amb.dm());
        const int codigo = dm.incluir(FORM, REL, QStringLiteral("VARIANTE"), paisagem());
        dm.definirPadrao(FORM, REL, codigo);
        RelatorioComponente original = relatorioProprio(), relatorio = relatorioProprio();
        TFRelatorio f(dm, FORM, QString(), original, relatorio);
        QVERIFY(selecionar(f, QStringLiteral("VARIANTE")));
        QCOMPARE(relatorio.descricao.orientacao, QPageLayout::Landscape);
        m_amb.notificador.respostas = {Botao::Nao};
        f.BtnOriginal->click();
        QCOMPARE(m_amb.mensagens(), QStringList{"Tem certeza que deseja voltar o Layout Original ?"});
        QCOMPARE(lista(f), QStringList{"VARIANTE:S"});
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnOriginal->click();
        QCOMPARE(
            m_amb.mensagens(),
            (QStringList{"Tem certeza que deseja voltar o Layout Original ?",
                         "Layout Padrão Restaurado Com Sucesso! será Necessário Fechar a Tela Anterior..."}));
        QCOMPARE(lista(f), QStringList{"VARIANTE:N"});
        QCOMPARE(LayoutRelatorio::daDescricao(relatorio.descricao),
                 LayoutRelatorio::daDescricao(original.descricao));
    }

    // A variant saved to a file under its name without the characters a file name cannot hold, and a file
    // loaded as a new variant, whose design the report then has.
    void arquivoDeDesenho()
    {
        TdmRelatorios dm(m_amb.dm());
        dm.incluir(FORM, REL, QStringLiteral("A-B.C: (1/2)"), paisagem());
        RelatorioComponente original = relatorioProprio(), relatorio = relatorioProprio();
        TFRelatorio f(dm, FORM, QString(), original, relatorio);
        f.ActSalvarArquivo->trigger();
        QCOMPARE(m_amb.mensagens(), QStringList{"Selecione um Relatório"});
        QVERIFY(selecionar(f, QStringLiteral("A-B.C: (1/2)")));
        QString sugerido;
        const QString arquivo = m_amb.pasta() + QStringLiteral("desenho.RTM");
        f.arquivoParaSalvar = [&](const QString &s) {
            sugerido = s;
            return arquivo;
        };
        f.ActSalvarArquivo->trigger();
        QCOMPARE(sugerido, QStringLiteral("ABC 12.RTM"));
        QFile gravado(arquivo);
        QVERIFY(gravado.open(QIODevice::ReadOnly));
        QCOMPARE(LayoutRelatorio::ler(gravado.readAll()), std::optional<LayoutRelatorio>(paisagem()));

        f.arquivoParaCarregar = [&] { return arquivo; };
        responder(f, {QStringLiteral("DO ARQUIVO")});
        relatorio.descricao = relatorioProprio().descricao;
        f.ActCarregarArquivo->trigger();
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(lista(f), (QStringList{"A-B.C: (1/2):N", "DO ARQUIVO:N"}));
        QCOMPARE(LayoutRelatorio::daDescricao(relatorio.descricao), paisagem());
        // A file that is not a layout stores nothing.
        QFile ruim(m_amb.pasta() + QStringLiteral("ruim.RTM"));
        QVERIFY(ruim.open(QIODevice::WriteOnly));
        ruim.write("TPF0 desenho de outro programa");
        ruim.close();
        f.arquivoParaCarregar = [&] { return ruim.fileName(); };
        responder(f, {QStringLiteral("RUIM")});
        f.ActCarregarArquivo->trigger();
        QCOMPARE(m_amb.mensagens().size(), 1);
        QCOMPARE(dm.listar(FORM, REL).size(), 2);
    }

    void nomeDeArquivo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("simples") << "ANEXO"
                                 << "ANEXO.RTM";
        QTest::newRow("pontuação") << "a,b.c:d/e*f-g\u00B4h\"i(j)k[l]m{n}o|p"
                                   << "abcdefghijklmnop.RTM";
        QTest::newRow("acentos ficam") << "CÓPIA NOVA"
                                       << "CÓPIA NOVA.RTM";
    }
    void nomeDeArquivo()
    {
        QFETCH(QString, nome);
        QFETCH(QString, arquivo);
        QCOMPARE(TFRelatorio::nomeDeArquivo(nome), arquivo);
    }

    // AbrirGerenciadorLayout keeps the report's design as the scratch copy and in the original report, shows
    // the manager for the form in upper case, and the report keeps what the manager loaded last.
    void abrirGerenciadorGuardaCopiaDeTrabalho()
    {
        TdmRelatorios dm(m_amb.dm());
        dm.incluir(FORM, REL, QStringLiteral("VARIANTE"), paisagem());
        RelatorioComponente original = relatorioProprio(), relatorio = relatorioProprio();
        relatorio.descricao.pontosFonte = 14; // the design the report had before
        QString visto;
        dm.mostrarGerenciador = [&](TdmRelatorios &d, const QString &formulario, const QString &arquivo,
                                    RelatorioComponente &o, RelatorioComponente &r) {
            visto = formulario + QLatin1Char('|') + arquivo;
            TFRelatorio f(d, formulario, arquivo, o, r);
            if (selecionar(f, QStringLiteral("VARIANTE")))
                f.BtnSair->click();
        };
        dm.AbrirGerenciadorLayout(FORM, QStringLiteral("ANEXO.RTM"), original, relatorio);
        QCOMPARE(visto, QStringLiteral("TFRMANEXOXVIII|ANEXO.RTM"));
        QCOMPARE(original.descricao.pontosFonte, 14.0);
        QFile copia(TdmRelatorios::copiaDeTrabalho(QStringLiteral("ANEXO.RTM")));
        QVERIFY(copia.fileName().endsWith(QStringLiteral("RTM/TMP/RELTMP_ANEXO.RTM")));
        QVERIFY(copia.open(QIODevice::ReadOnly));
        QCOMPARE(LayoutRelatorio::ler(copia.readAll())->pontosFonte, 14.0);
        QCOMPARE(LayoutRelatorio::daDescricao(relatorio.descricao), paisagem());
        // Without a file name no copy is made and the original report stays as it was.
        RelatorioComponente outro = relatorioProprio();
        dm.AbrirGerenciadorLayout(FORM, QString(), outro, relatorio);
        QCOMPARE(outro.descricao.pontosFonte, relatorioProprio().descricao.pontosFonte);
    }

    // The zoom steps by 5 %; the help file missing is told.
    void zoomEAjuda()
    {
        TdmRelatorios dm(m_amb.dm());
        RelatorioComponente original = relatorioProprio(), relatorio = relatorioProprio();
        TFRelatorio f(dm, FORM, QString(), original, relatorio);
        f.Previa->setZoomMode(QPrintPreviewWidget::CustomZoom);
        f.Previa->setZoomFactor(0.5);
        f.BtnZoomMais->click();
        QCOMPARE(qRound(f.Previa->zoomFactor() * 100), 55);
        f.BtnZoomMenos->click();
        f.BtnZoomMenos->click();
        QCOMPARE(qRound(f.Previa->zoomFactor() * 100), 45);
        QString aberto;
        f.abrirAjuda = [&](const QString &a) { aberto = a; };
        f.BtnAjuda->click();
        const QStringList m = m_amb.mensagens();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().startsWith(QStringLiteral("Arquivo de ajuda não encontrado: ")),
                 qPrintable(m.first()));
        QVERIFY(aberto.isEmpty());
    }

  private:
    AmbienteTelas m_amb;
};

} // namespace

QTEST_MAIN(TstRelatorio)
#include "tst_relatorio.moc"
