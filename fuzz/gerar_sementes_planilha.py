#!/usr/bin/env python3
# Refaz as sementes hostis do alvo fuzz_planilha_xlsx (rode com /usr/bin/python3): pastas de trabalho
# pequenas, comprimidas no zip, cujo XML guarda um pedaço enorme (um comentário, brancos, um texto numa
# célula, um texto compartilhado, uma seção CDATA, uma instrução de processamento) ou um DTD com entidades que
# se multiplicam, e pastas de trabalho cujo zip guarda a folha duas vezes (com o mesmo nome, em outra caixa,
# com barras invertidas, fora da contagem do registro final, com um NUL depois do nome) ou cujo fim não
# confere com a lista das partes (bytes antes do arquivo, registro zip64 cujo localizador está no comentário),
# e uma cujo nome de parte tem uma inversão da direita para a esquerda, e as de cabeçalhos locais, nome
# Unicode, separador de linha, nome longo, lista declarada maior, "../" antes do nome da folha e nome em NFD,
# nome em CP437 sem o indicador de UTF-8, nome que não é UTF-8 e entrada dentro da folha (abaixo); mais uma
# com registro zip64 que confere, para que o alvo parta também de uma que se lê. O primeiro byte de cada
# semente diz ao alvo como ler o resto (par: o arquivo inteiro; ímpar: as partes separadas pelo byte 0x01).
import io
import os
import struct
import unicodedata
import warnings
import zipfile
import zlib

PASTA = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'sementes_planilha_xlsx')
MEGA = 1 << 20

WORKBOOK = (b'<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
            b'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
            b'<sheet name="Tabela" sheetId="1" r:id="rId1"/></sheets></workbook>')
RELS = (b'<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        b'<Relationship Id="rId1" Type="worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
TITULOS = (b'<row r="1"><c r="A1" t="inlineStr"><is><t>EXERCICIO</t></is></c><c r="B1" t="inlineStr"><is><t>CODIGO'
           b'</t></is></c><c r="C1" t="inlineStr"><is><t>DESCRICAO</t></is></c></row>')


def folha(meio):
    return (b'<?xml version="1.0" encoding="UTF-8"?><worksheet '
            b'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>' + TITULOS +
            b'<row r="2"><c r="A2"><v>2017</v></c><c r="B2"><v>10101</v></c>' + meio +
            b'</row><row r="3"><c r="A3"><v>2017</v></c><c r="B3"><v>2</v></c></row></sheetData></worksheet>')


def fim(dados):
    return dados.rindex(b'PK\x05\x06')


def uma_entrada_a_menos(dados):
    e = fim(dados)
    no_disco, total = struct.unpack_from('<HH', dados, e + 8)
    return dados[:e + 8] + struct.pack('<HH', no_disco - 1, total - 1) + dados[e + 12:]


def com_zip64(dados, localizador_no_comentario=False):
    # Um registro zip64 e o seu localizador entre a lista e o registro final, que guarda os mesmos valores;
    # ou o localizador no comentário do registro final, onde só um tipo de leitor o procura.
    e = fim(dados)
    total, tamanho, inicio = struct.unpack_from('<HII', dados, e + 10)
    registro = b'PK\x06\x06' + struct.pack('<QHHIIQQQQ', 44, 45, 45, 0, 0, total, total, tamanho, inicio)
    localizador = b'PK\x06\x07' + struct.pack('<IQI', 0, e, 1)
    final = dados[e:e + 22]
    if localizador_no_comentario:
        return dados[:e] + registro + final[:20] + struct.pack('<H', 20) + localizador
    return dados[:e] + registro + localizador + final


def trocar_nomes_locais(dados):
    # Os nomes de sheet1.xml e sheet2.xml trocados só nos cabeçalhos locais (os primeiros no arquivo).
    um, dois = b'xl/worksheets/sheet1.xml', b'xl/worksheets/sheet2.xml'
    a, b = dados.index(um), dados.index(dois)
    dados = bytearray(dados)
    dados[a:a + len(um)], dados[b:b + len(dois)] = dois, um
    return bytes(dados)


def lista_declarada_maior(dados):
    # Zeros depois da lista e registros zip64 que os contam como parte dela, com tantas entradas quantas o
    # seu tamanho comportaria (como um arquivo esparso de gigabytes, em pequeno).
    e = fim(dados)
    inicio = struct.unpack_from('<I', dados, e + 16)[0]
    corpo = dados[:e] + b'\x00' * 65536
    tamanho = len(corpo) - inicio
    registro = b'PK\x06\x06' + struct.pack('<QHHIIQQQQ', 44, 45, 45, 0, 0, tamanho // 46, tamanho // 46,
                                            tamanho, inicio)
    localizador = b'PK\x06\x07' + struct.pack('<IQI', 0, len(corpo), 1)
    final = b'PK\x05\x06' + struct.pack('<HHHHIIH', 0, 0, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0)
    return corpo + registro + localizador + final


def campo_nome_unicode(nome, unicode):
    # Campo Info-ZIP Unicode Path (0x7075): versão 1, o CRC-32 do nome do cabeçalho, o nome em UTF-8.
    dados = struct.pack('<BI', 1, zlib.crc32(nome.encode())) + unicode.encode()
    return struct.pack('<HH', 0x7075, len(dados)) + dados


def pasta_de_trabalho(nome, meio, textos=b'', repetida=None, depois=lambda dados: dados, extras=()):
    dados = io.BytesIO()
    with zipfile.ZipFile(dados, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr('xl/workbook.xml', WORKBOOK)
        z.writestr('xl/_rels/workbook.xml.rels', RELS)
        z.writestr('xl/sharedStrings.xml', b'<?xml version="1.0"?><sst '
                   b'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">' + textos + b'</sst>')
        z.writestr('xl/worksheets/sheet1.xml', folha(meio))
        if repetida:
            # A segunda folha, com outra linha: quem lê a última entrada vê outra tabela.
            with warnings.catch_warnings():
                warnings.simplefilter('ignore')  # o zipfile avisa do nome repetido, e é o que se quer
                z.writestr(repetida, folha(b'<c r="C2" t="inlineStr"><is><t>Outra</t></is></c>'))
        for info, conteudo in extras:
            z.writestr(info, conteudo)
    with open(os.path.join(PASTA, nome), 'wb') as f:
        f.write(b'\x00' + depois(dados.getvalue()))


pasta_de_trabalho('hostil_comentario.bin', b'<!--' + b'x' * MEGA + b'-->')
pasta_de_trabalho('hostil_brancos.bin', b' ' * MEGA)
pasta_de_trabalho('hostil_texto_celula.bin', b'<c r="C2" t="inlineStr"><is><t>' + b'x' * MEGA + b'</t></is></c>')
pasta_de_trabalho('hostil_texto_compartilhado.bin', b'<c r="C2" t="s"><v>0</v></c>',
                  b'<si><t>' + b'x' * MEGA + b'</t></si>')
pasta_de_trabalho('hostil_cdata.bin', b'<c r="C2" t="inlineStr"><is><t><![CDATA[' + b']' * MEGA + b']]></t></is></c>')
pasta_de_trabalho('hostil_instrucao.bin', b'<?x ' + b'?' * MEGA + b'?>')
pasta_de_trabalho('hostil_folha_repetida.bin', b'', repetida='xl/worksheets/sheet1.xml')
pasta_de_trabalho('hostil_folha_repetida_caixa.bin', b'', repetida='XL/Worksheets/Sheet1.xml')
pasta_de_trabalho('hostil_folha_repetida_barras.bin', b'', repetida='xl\\worksheets\\sheet1.xml')
pasta_de_trabalho('hostil_folha_fora_da_contagem.bin', b'', repetida='xl/worksheets/sheet1.xml',
                  depois=uma_entrada_a_menos)
# O zipfile corta o nome no NUL: escreve-se "#" e troca-se depois, no cabeçalho local e na lista.
pasta_de_trabalho('hostil_folha_com_nul.bin', b'', repetida='xl/worksheets/sheet1.xml#x',
                  depois=lambda dados: dados.replace(b'sheet1.xml#x', b'sheet1.xml\x00x'))
pasta_de_trabalho('hostil_nome_invertido.bin', b'', repetida='xl/worksheets/\u202elmx.1teehs')
pasta_de_trabalho('hostil_bytes_antes.bin', b'', depois=lambda dados: b'x' * 16 + dados)
pasta_de_trabalho('zip64.bin', b'', depois=com_zip64)
pasta_de_trabalho('hostil_zip64_localizador_no_comentario.bin', b'',
                  depois=lambda dados: com_zip64(dados, localizador_no_comentario=True))
# Os nomes locais de duas folhas trocados; uma folha sheet9.xml cujo campo de nome Unicode a chama de
# sheet1.xml; um separador de linha num nome; um nome de 60.000 caracteres; uma lista declarada muito maior
# do que as entradas que o arquivo guarda.
pasta_de_trabalho('hostil_nomes_locais_trocados.bin', b'', repetida='xl/worksheets/sheet2.xml',
                  depois=trocar_nomes_locais)
unicode = zipfile.ZipInfo('xl/worksheets/sheet9.xml', (2017, 1, 1, 0, 0, 0))
unicode.extra = campo_nome_unicode('xl/worksheets/sheet9.xml', 'xl/worksheets/sheet1.xml')
pasta_de_trabalho('hostil_nome_unicode.bin', b'',
                  extras=[(unicode, folha(b'<c r="C2" t="inlineStr"><is><t>Outra</t></is></c>'))])
pasta_de_trabalho('hostil_separador_de_linha.bin', b'', repetida='xl/worksheets/sheet1.xml\u2028x')
pasta_de_trabalho('hostil_nomes_longos.bin', b'',
                  extras=[(zipfile.ZipInfo('docProps/0' + 'x' * 59990, (2017, 1, 1, 0, 0, 0)), b'')])
pasta_de_trabalho('hostil_lista_declarada_maior.bin', b'', depois=lista_declarada_maior)
# A folha de novo com "../" antes do nome, e um nome acentuado em NFD depois do mesmo em NFC: outros leitores
# os põem no lugar do nome simples ao extrair.
pasta_de_trabalho('hostil_folha_repetida_ponto_ponto.bin', b'', repetida='../xl/worksheets/sheet1.xml')
pasta_de_trabalho('hostil_nome_nfd.bin', b'', extras=[
    (zipfile.ZipInfo(unicodedata.normalize(forma, 'xl/worksheets/a\u00e7\u00e3o.xml'), (2017, 1, 1, 0, 0, 0)),
     folha(b'<c r="C2" t="inlineStr"><is><t>Outra</t></is></c>')) for forma in ('NFC', 'NFD')])

# Um nome fora do ASCII sem o indicador de UTF-8 (os bytes de "preço" em CP437, como o zipfile os lê) ao
# lado do mesmo nome em UTF-8 com o indicador; um nome com o indicador que não é UTF-8; uma entrada dentro
# da folha, como se ela fosse uma pasta. O zipfile escreve em UTF-8 todo nome fora do ASCII: o nome em
# CP437 é escrito com "#" e trocado depois, e o inválido trocado depois do nome em UTF-8.
pasta_de_trabalho('hostil_nome_cp437.bin', b'', extras=[
    (zipfile.ZipInfo(nome, (2017, 1, 1, 0, 0, 0)), folha(b'<c r="C2" t="inlineStr"><is><t>Outra</t></is></c>'))
    for nome in ('xl/worksheets/pre\u00e7o.xml', 'xl/worksheets/pre#o.xml')],
                  depois=lambda dados: dados.replace(b'pre#o.xml', b'pre\x87o.xml'))
pasta_de_trabalho('hostil_nome_nao_utf8.bin', b'', extras=[
    (zipfile.ZipInfo('xl/media/a\u00e9.bin', (2017, 1, 1, 0, 0, 0)), b'x')],
                  depois=lambda dados: dados.replace('a\u00e9.bin'.encode(), b'a\xff\xfe.bin'))
pasta_de_trabalho('hostil_entrada_dentro_da_folha.bin', b'', repetida='xl/worksheets/sheet1.xml/x.xml')

# A byte-order mark before a name, which some decoders drop and unzip and libarchive keep: a sheet9.xml whose
# Unicode Path field names it with the mark before its own name, and the sheet again with the mark before it.
bom = zipfile.ZipInfo('xl/worksheets/sheet9.xml', (2017, 1, 1, 0, 0, 0))
bom.extra = campo_nome_unicode('xl/worksheets/sheet9.xml', '\ufeffxl/worksheets/sheet9.xml')
pasta_de_trabalho('hostil_nome_unicode_com_bom.bin', b'',
                  extras=[(bom, folha(b'<c r="C2" t="inlineStr"><is><t>Outra</t></is></c>'))])
pasta_de_trabalho('hostil_nome_com_bom.bin', b'', repetida='\ufeffxl/worksheets/sheet1.xml')

# As partes (folha, textos) postas num arquivo pelo próprio alvo: um DTD cujas entidades se multiplicam.
entidades = b'<!DOCTYPE worksheet [<!ENTITY a "aaaaaaaaaa">' + b''.join(
    b'<!ENTITY %c "%s">' % (ord('b') + i, (b'&%c;' % (ord('a') + i)) * 10) for i in range(8)) + b']>'
with open(os.path.join(PASTA, 'hostil_entidades.bin'), 'wb') as f:
    f.write(b'\x01' + entidades + folha(b'<c r="C2" t="inlineStr"><is><t>&i;</t></is></c>')[len(b'<?xml version="1.0" encoding="UTF-8"?>'):])
