-- Message table of the read database: every caption and user message,
-- in Castilian (CAS) and Basque (EUS), by group (GRP) and code (NDX).
-- Texts that the program completes end as they must: a trailing blank
-- where a value follows directly, a colon where a blank and a value follow.

-- MAIN: Start-up: first lines of the boxes of a failed conversion.
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('MAIN', '1', 'No se ha podido leer el fichero de saldos de entrada.', 'Ezin izan da sarrerako saldo-fitxategia irakurri.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('MAIN', '2', 'No se ha podido generar el fichero de resultados.', 'Ezin izan da emaitza-fitxategia sortu.');

-- GLOBAL: Texts shared by several modules.
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('GLOBAL', '1', 'Tipo de registro desconocido: ', 'Erregistro mota ezezaguna: ');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('GLOBAL', '3', '¿Desea guardar los cambios realizados?', 'Egindako aldaketak gorde nahi dituzu?');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('GLOBAL', '4', 'No se puede evaluar una fórmula que no se ha compilado correctamente.', 'Ezin da ebaluatu behar bezala konpilatu ez den formula.');

-- OPERANDO: Operands of a formula: faults and the division-by-zero warning.
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('OPERANDO', '2', 'Operando no válido', 'Eragigai baliogabea');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('OPERANDO', '3', 'El operando debe empezar por un signo de operación (+, -, * o /).', 'Eragigaiak eragiketa-zeinu batekin hasi behar du (+, -, * edo /).');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('OPERANDO', '4', 'El número de cuenta debe estar comprendido entre 0 y 9999.', 'Kontu-zenbakiak 0 eta 9999 artean egon behar du.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('OPERANDO', '5', 'División por cero. El resultado de la operación será 0.', 'Zeroz zatitzea. Eragiketaren emaitza 0 izango da.');

-- VAL: Validation of the formula edit dialog.
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('VAL', '1', 'La descripción y la fórmula son obligatorias.', 'Deskribapena eta formula bete behar dira.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('VAL', '3', 'La fórmula no es correcta. Revise su sintaxis.', 'Formula ez da zuzena. Egiaztatu haren sintaxia.');

-- F_PGC: Correspondence window, formula check, sign list, printed list and the reasons of a failed conversion.
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '2', 'Descripción', 'Deskribapena');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '3', 'Partida', 'Partida');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '4', 'Fórmula', 'Formula');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '5', '&Ordinario', 'A&rrunta');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '6', 'S&implificado', 'Erraz&tua');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '8', 'Modelo', 'Eredua');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '9', 'Total', 'Guztira');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '10', 'Relación entre las partidas del impuesto de sociedades (del balance y de la cuenta de pérdidas y ganancias) y las partidas del plan general contable (P.G.C.)', 'Sozietateen gaineko zergaren partiden (balantzekoen eta galdu-irabazien kontukoen) eta Kontabilitate Plan Orokorreko (KPO) partiden arteko erlazioa');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '11', '&Lista cuentas PGC que admiten signo', '&Zeinua onartzen duten KPOko kontuen zerrenda');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '12', '&Modificar', '&Aldatu');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '14', '&Comprobar', '&Egiaztatu');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '15', '&Salir', '&Irten');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '16', 'Fórmula no válida', 'Formula baliogabea');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '17', 'Hay fórmulas no válidas en el modelo. Revise la lista inferior.', 'Ereduan baliozkoak ez diren formulak daude. Berrikusi beheko zerrenda.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '18', 'Todas las fórmulas del modelo son válidas.', 'Ereduaren formula guztiak baliozkoak dira.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '22', '&Volver', 'I&tzuli');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '23', '&Evaluar', 'E&baluatu');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '27', 'Cuentas del PGC que admiten signo en este modelo:', 'Eredu honetan zeinua onartzen duten KPOko kontuak:');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '28', 'No hay ninguna cuenta del PGC que admita signo en este modelo.', 'Eredu honetan ez dago zeinua onartzen duen KPOko konturik.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '29', 'Otros A', 'Bestelakoak A');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '30', 'Otros B', 'Bestelakoak B');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '31', 'Número de cuenta no válido:', 'Kontu-zenbaki baliogabea:');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '32', 'Importe no válido en el saldo de la cuenta:', 'Zenbateko baliogabea kontu honen saldoan:');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '33', 'Línea:', 'Lerroa:');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '34', 'La fórmula de una partida no es válida.', 'Partida baten formula ez da baliozkoa.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '35', 'Partida: ', 'Partida: ');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '36', 'Fórmula: ', 'Formula: ');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '37', 'El resultado no cumple estas identidades del modelo; los importes son los que dan las fórmulas, compruebe el balance de entrada:', 'Emaitzak ez ditu betetzen ereduaren identitate hauek; zenbatekoak formulek ematen dituztenak dira, egiaztatu sarrerako balantzea:');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '38', 'No se han podido comprobar las identidades del modelo:', 'Ezin izan dira egiaztatu ereduaren identitateak:');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '39', 'Estas identidades del modelo nombran partidas que el modelo no tiene:', 'Ereduaren identitate hauek ereduak ez dituen partidak aipatzen dituzte:');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '40', 'La base de datos de escritura no tiene ninguna partida del modelo', 'Idazketa-datu-baseak ez du eredu honen partidarik:');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '41', 'La base de datos de escritura está dañada: no se han podido leer todas las partidas del modelo', 'Idazketa-datu-basea hondatuta dago: ezin izan dira eredu honen partida guztiak irakurri:');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '42', 'Importe fuera de rango en el saldo de la cuenta:', 'Tartetik kanpoko zenbatekoa kontu honen saldoan:');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '50', 'No se han podido guardar los cambios: otro usuario está usando la base de datos. Espere un momento y vuelva a pulsar Aceptar.', 'Ezin izan dira aldaketak gorde: beste erabiltzaile bat datu-basea erabiltzen ari da. Itxaron une bat eta sakatu berriro Onartu.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '51', 'No se han podido guardar los cambios en la base de datos.', 'Ezin izan dira aldaketak datu-basean gorde.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '52', 'No se ha impreso la lista: no hay ninguna impresora instalada o el servicio de impresión no responde.', 'Zerrenda ez da inprimatu: ez dago inprimagailurik instalatuta edo inprimatze-zerbitzuak ez du erantzuten.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '53', 'No se ha impreso la lista: la impresora ha rechazado el trabajo.', 'Zerrenda ez da inprimatu: inprimagailuak lana baztertu du.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '54', 'No se ha impreso la lista: el trabajo de impresión ha fallado.', 'Zerrenda ez da inprimatu: inprimatze-lanak huts egin du.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '55', 'Buscar partida, descripción o cuenta (Ctrl+F)', 'Bilatu partida, deskribapena edo kontua (Ctrl+F)');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '56', 'Imprimir la lista de partidas', 'Partiden zerrenda inprimatu');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '70', 'No se ha guardado nada: otro usuario ha cambiado esta partida en la base de datos mientras usted la editaba.', 'Ez da ezer gorde: beste erabiltzaile batek partida hau aldatu du datu-basean zu editatzen ari zinen bitartean.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '71', 'Su versión:', 'Zure bertsioa:');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '72', 'La versión que hay ahora en la base de datos:', 'Orain datu-basean dagoen bertsioa:');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '73', 'Sí: guardar sus cambios sobre esa versión.
No: quedarse con la versión de la base de datos.
Cancelar: seguir editando.', 'Bai: zure aldaketak bertsio horren gainean gorde.
Ez: datu-baseko bertsioarekin geratu.
Utzi: editatzen jarraitu.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '74', 'No se ha guardado nada: otro usuario ha borrado esta partida de la base de datos.', 'Ez da ezer gorde: beste erabiltzaile batek partida hau datu-basetik ezabatu du.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '75', 'No se han podido guardar los cambios: la base de datos de escritura ya no está en su sitio. Vuelva a ponerla allí y pulse Aceptar de nuevo; sus cambios siguen en la ventana.', 'Ezin izan dira aldaketak gorde: idazketa-datu-basea ez dago bere lekuan. Jarri berriro bertan eta sakatu Onartu berriro; zure aldaketak leihoan daude oraindik.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '76', 'No se han podido guardar los cambios: la base de datos de escritura, o su carpeta, es de solo lectura. Pida permiso de escritura y pulse Aceptar de nuevo; sus cambios siguen en la ventana.', 'Ezin izan dira aldaketak gorde: idazketa-datu-basea, edo haren karpeta, irakurtzeko soilik da. Eskatu idazteko baimena eta sakatu Onartu berriro; zure aldaketak leihoan daude oraindik.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '77', 'Lista enviada a', 'Zerrenda hona bidali da:');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '78', 'Guardado', 'Gordeta');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '79', '%1 de %2', '%2tik %1');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '80', 'Partidas del modelo', 'Ereduaren partidak');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '81', 'Fórmulas válidas', 'Formula baliozkoak');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '82', 'Fórmulas no válidas', 'Formula baliogabeak');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '83', 'Borrar la búsqueda', 'Bilaketa ezabatu');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '84', 'Teclas de la ventana:
Intro o doble clic: modificar la partida
Ctrl+F: buscar; Esc: borrar la búsqueda
F5: volver a leer las partidas de la base de datos
Ctrl+P: imprimir la lista (con vista previa)
Alt+letra subrayada: el botón o la opción
F1: esta ayuda

La ventana muestra las partidas del modelo con su fórmula sobre las cuentas del PGC. Cada cambio aceptado se guarda enseguida; si otro usuario ha cambiado la misma partida, la ventana le muestra las dos versiones antes de guardar.', 'Leihoaren teklak:
Sartu edo klik bikoitza: partida aldatu
Ktrl+F: bilatu; Esc: bilaketa ezabatu
F5: partidak datu-basetik berriro irakurri
Ktrl+P: zerrenda inprimatu (aurrebistarekin)
Alt+azpimarratutako letra: botoia edo aukera
F1: laguntza hau

Leihoak ereduaren partidak erakusten ditu, KPOko kontuen gaineko formularekin. Onartutako aldaketa bakoitza berehala gordetzen da; beste erabiltzaile batek partida bera aldatu badu, leihoak bi bertsioak erakusten dizkizu gorde aurretik.');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_PGC', '85', 'El modelo tiene más partidas de las que la ventana puede mostrar (32.767 como máximo). Partidas del modelo:', 'Ereduak leihoak erakus ditzakeenak baino partida gehiago ditu (gehienez 32.767). Ereduaren partidak:');

-- F_REL: Formula edit dialog: captions.
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_REL', '1', 'Modelo', 'Eredua');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_REL', '2', 'Modificar la descripción y la fórmula de la partida', 'Partidaren deskribapena eta formula aldatu');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_REL', '3', '&Aceptar', '&Onartu');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_REL', '4', '&Cancelar', '&Utzi');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_REL', '5', 'NOTA: Los números de grupo, subgrupo, cuenta o subcuenta deberán estar comprendidos entre 1 y 9999', 'OHARRA: talde, azpitalde, kontu edo azpikontuen zenbakiek 1 eta 9999 artekoak izan behar dute');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_REL', '6', 'Número', 'Zenbakia');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_REL', '7', 'Descripción', 'Deskribapena');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_REL', '8', 'Fórmula de cálculo a partir de las partidas del Plan General Contable (P.G.C.)', 'Kontabilitate Plan Orokorreko (KPO) partidetatik abiatutako kalkulu-formula');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_REL', '9', 'posición', 'posizioa');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_REL', '50', 'Carácter erróneo en la cadena', 'Karaktere okerra katean');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_REL', '51', 'Carácter erróneo en la cadena', 'Karaktere okerra katean');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_REL', '52', 'No se encontró el carácter '')''', 'Ez da '')'' karakterea aurkitu');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_REL', '53', 'Falta un operando en la expresión', 'Eragigai bat falta da adierazpenean');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_REL', '54', 'El primer operando de una expresión no puede ser un producto o una división', 'Adierazpen baten lehen eragigaia ezin da biderketa edo zatiketa izan');
INSERT INTO T_MENSAJES (GRP, NDX, CAS, EUS) VALUES ('F_REL', '55', 'La expresión tiene más de 32767 caracteres', 'Adierazpenak 32767 karaktere baino gehiago ditu');
