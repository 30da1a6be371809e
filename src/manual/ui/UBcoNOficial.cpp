#include "UBcoNOficial.h"

#include "CadastrosLRFBancos.h"
#include "GradeDados.h"
#include "Notificador.h"
#include "RegrasCadastro.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

TFrmBcoNOficial::TFrmBcoNOficial(QWidget *parent) : TFrmCadastro(descricaoBcoNOficial(), parent)
{
    BtnAlterar->hide();
    disconnect(DBGrid1, &GradeDados::confirmado, this, nullptr);
    for (const char *dica : {"Mês/Ano: 00/ANO (Orçamento)", "Mês/Ano: 99/ANO (Carga Inicial)",
                             "Mês/Ano: MÊS/ANO (Mensal)"})
        layout()->addWidget(new QLabel(QString::fromUtf8(dica), this));
}

bool TFrmBcoNOficial::verificarRegistro()
{
    if (!textoEmBranco(textoControle(QStringLiteral("EMPRESA"))))
        return true;
    notificador().mensagem(QStringLiteral("Informe a Entidade!!!"), TipoMensagem::Aviso, QStringLiteral("Atenção"));
    controle(QStringLiteral("EMPRESA"))->setFocus(Qt::OtherFocusReason);
    return false;
}
