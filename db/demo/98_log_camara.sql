-- The chamber (entity 2) is the demo of the generation log: besides the faults its registers already carry
-- (laws without dates, assets without their documents, a contract without its PDF, vehicles without their
-- type), January brings a meeting of the chamber's council without its sequence number and without its
-- minutes, an internal-control norm without its text (PDF), a court-ordered payment without its creditor,
-- a contribution rate whose law has no year and an agreement whose number is not a number; the
-- immediate-delivery load of 31/01/2017 a procurement without the deadline of its proposals; March a
-- publication without its proof. So its loads show the checks a user meets most. Read by the tests
-- (template database) and by the demonstration installation of run.sh.

INSERT INTO TCEMT_CONSMUNIC (CODIGO, EMPRESA, TIPO_CONSELHO, NATUREZA, DATAINICIO, LEI_NUMERO, ANOLEI)
VALUES (3, 2, '3', '02-Consultivo', '2016-06-01', 812, '2016');
INSERT INTO TCEMT_CONSREUNIAO (EMPRESA, COD_CONSELHO, DATAREUNIAO, TIPOREUNIAO, NUMSEQUENCIAL)
VALUES (2, 3, '2017-01-24', '2-Ordinárias', NULL);

INSERT INTO TCEMT_CINORMAS (CODIGO, SADM, ASSUNTO, DATA_CADASTRO, EMPRESA)
VALUES (3, 1, 'INSTRUÇÃO NORMATIVA SCI Nº 01/2017 DA CÂMARA - ROTINAS DE COMPRAS', '2017-01-16', 2);

-- A court-ordered payment (precatório) inscribed by the chamber in January without its creditor.
INSERT INTO TCEMT_DIVIDAPUBLICA (CODIGO, EMPRESA, TIPO, NUMDOCUMENTO, TIPOMOEDA, VALORCONTRATADO, QTDPARCELA,
                                 VALORPARCELA, DTPRIMEIRAPARCELA, CONTRATOTITULO, DATAINSC, SEQPRECATORIO)
VALUES (4, 2, '11', 'PRECATÓRIO 08/2016', '1', 12000.00, 6, 2000.00, '2017-02-28', '0', '2017-01-23', 1);
SET GENERATOR GEN_TCEMT_DIVIDAPUBLICA TO 4;

-- The servants' contribution rate of the chamber with the law's number but not its year.
INSERT INTO TCEMT_PREVCONTRIBUICAO (EMPRESA, TIPOCONTRIBUICAO, LEI_NUMERO, ANOLEI, ALIQUOTA)
VALUES (2, '2-Servidor', 812, NULL, 11.00);

-- An agreement of the chamber signed in January whose number carries letters before the slash.
INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO, EMPRESA, DATA, DTVENC, ESPECIF, NOME, VALOR, TIPOPRES)
VALUES (9801, 'CV-02/2017', 2017, 2, '2017-01-26', '2017-12-31', 'Cessão de servidores ao legislativo',
        'ADMINISTRAÇÃO', 0, '01 - 30 dias após o término');

-- A procurement of the chamber sent in the immediate-delivery load of 31/01/2017 without the deadline of
-- the proposals and without the document of its opening (so without its situation).
INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, LICIT, DATAE, COMP, DTENVIO_TCE, ESPECIETCE, DISCR, DISCR7,
                    REGISTROPRECO, MICROEMPRESA)
VALUES (9801, 2, '000022017', 'Aquisição de cadeiras para o plenário', '2017-01-23 00:00:00', 1, '2017-01-31',
        '12', 'AQUISIÇÃO DE CADEIRAS PARA O PLENÁRIO DA CÂMARA', 'Menor Preco por Item', 'N', 0);

-- The RREO of the first bimester published in March without its publication proof in the load folder. The
-- miscellaneous documents have no entity: the publication goes in the March load of every entity, and the
-- generator form's run warns that the proof is missing.
INSERT INTO TCEMT_DOCDIVERSOS (CODIGO, DD_NUMERO, DD_EXERCICIO, DD_MESCOMPETENCIA, TDD_CODIGO, DD_NOMEARQPDF, TIPO,
                               MES, TIPO_PERIODO, NRO_PERIODO, LCPUBL_CODIGO, DDP_LOCALPUBLICACAO,
                               DDP_DATAPUBLICACAO, DDP_NOMEARQPDF, DDP_TIPOPUBLICACAO, DDP_NUMDIARIO, DDP_PAGINA)
VALUES (13, '00000000013/2017', '2017', 3, 107, 'DD_201703_00013.pdf', 'CARGA MENSAL', '03', 'Bim', '1', 1,
        'DIÁRIO OFICIAL DE CONTAS', '28/03/2017', 'DDP_201703_00013.pdf', 1, '1045', 7);
SET GENERATOR GEN_TCEMT_DOCDIVERSOS TO 13;

COMMIT;
