#!/usr/bin/env python3
# Refaz a planilha .xls de teste (pacote python3-xlwt da distribuição, rode com /usr/bin/python3): códigos
# em número inteiro, em texto e em número com ponto, uma linha inteiramente em branco que encerra a leitura,
# uma nota depois dela e uma segunda planilha que não é lida.
import os
import xlwt

wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet('Tabela')
linhas = [
    ['EXERCICIO', 'CODIGO', 'DESCRICAO'],
    [2017, 10101, 'Recursos ordinários'],
    ['2017', '1', 'Código em texto'],
    [2017, 100.0, 'Número com ponto'],
    ['', '', ''],
    [2017, 999999, 'Depois da linha em branco'],
]
for r, linha in enumerate(linhas):
    for c, v in enumerate(linha):
        if v != '':
            ws.write(r, c, v)
wb.add_sheet('Outra').write(0, 0, 'segunda planilha não é lida')
wb.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'DESTINACAO_RECURSO_2017.xls'))
