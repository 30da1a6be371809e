-- Documentos diversos da demonstração nas cargas de 2017 (a tabela não tem coluna de entidade: valem para
-- todas): um documento de janeiro na carga mensal, com a sua publicação no Diário Oficial de Contas; um nas
-- peças de planejamento (competência 0); um na carga de envio imediato de 31/01/2017. Tipo 6 (OUTROS), que
-- não pede o comprovante da publicação na pasta da carga. Códigos 10 a 12; o gerador da chave segue depois
-- deles, como num banco em uso.
INSERT INTO TCEMT_DOCDIVERSOS (CODIGO, DD_NUMERO, DD_EXERCICIO, DD_MESCOMPETENCIA, TDD_CODIGO, DD_NOMEARQPDF, TIPO,
                               MES, LCPUBL_CODIGO, DDP_LOCALPUBLICACAO, DDP_DATAPUBLICACAO, DDP_NOMEARQPDF,
                               DDP_TIPOPUBLICACAO, DDP_NUMDIARIO, DDP_PAGINA)
VALUES (10, '00000000010/2017', '2017', 1, 6, 'DD_201701_00010.pdf', 'CARGA MENSAL', '01', 1,
        'DIÁRIO OFICIAL DE CONTAS', '30/01/2017', 'DDP_201701_00010.pdf', 1, '1001', 3);
INSERT INTO TCEMT_DOCDIVERSOS (CODIGO, DD_NUMERO, DD_EXERCICIO, DD_MESCOMPETENCIA, TDD_CODIGO, DD_NOMEARQPDF, TIPO,
                               MES)
VALUES (11, '00000000011/2017', '2017', 0, 6, 'DD_201700_00011.pdf', 'PEÇAS DE PLANEJAMENTO', '00');
INSERT INTO TCEMT_DOCDIVERSOS (CODIGO, DD_NUMERO, DD_EXERCICIO, DD_MESCOMPETENCIA, TDD_CODIGO, DD_NOMEARQPDF, TIPO,
                               MES, DATA_TEMP)
VALUES (12, '00000000012/2017', '2017', 1, 6, 'DD_201701_00012.pdf', 'CARGA DE ENVIO IMEDIATO', '01', '2017-01-31');
SET GENERATOR GEN_TCEMT_DOCDIVERSOS TO 12;
